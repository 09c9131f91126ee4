// Port I/O: one table sends each port to the register unit behind it, and
// every access is counted.
#include "vga.h"
#include "vga_internal.h"

namespace {

// What a read returns when no table entry or no read function stands behind the port.
const BYTE kFloatingBus = 0xFF;

// One row of the port table. A null function pointer marks a direction the port does not serve;
// ReadByte and WriteByte test for it before they call.
struct PortHandler {
    WORD port;
    BYTE (*read)();
    void (*write)(BYTE value);
};

// Writes to 0x3C1 are ignored: on the VGA it is the attribute read port only.
const PortHandler kPortTable[] = {
    {VGA_ATTRIBUTE_PORT, AttributeReadIndex, AttributeWrite},
    {VGA_ATTRIBUTE_READ_PORT, AttributeReadData, nullptr},
    {VGA_MISC_WRITE_PORT, InputStatus0Read, MiscWrite},
    {VGA_SEQUENCER_INDEX_PORT, SequencerReadIndex, SequencerWriteIndex},
    {VGA_SEQUENCER_DATA_PORT, SequencerReadData, SequencerWriteData},
    {VGA_DAC_MASK_PORT, DacReadMask, DacWriteMask},
    {VGA_DAC_READ_INDEX_PORT, DacReadState, DacSetReadIndex},
    {VGA_DAC_WRITE_INDEX_PORT, DacReadWriteIndex, DacSetWriteIndex},
    {VGA_DAC_DATA_PORT, DacReadData, DacWriteData},
    {VGA_MISC_READ_PORT, MiscRead, nullptr},
    {VGA_INPUT_STATUS_PORT, InputStatus1Read, nullptr},
};

// Counts calls, not bytes: a word access through inpw or outpw adds one although it touches two
// ports.
DWORD g_portOperations = 0;

const PortHandler* FindPort(WORD port)
{
    for (const PortHandler& handler : kPortTable)
        if (handler.port == port)
            return &handler;
    return nullptr;
}

BYTE ReadByte(WORD port)
{
    const PortHandler* handler = FindPort(port);
    return handler && handler->read ? handler->read() : kFloatingBus;
}

void WriteByte(WORD port, BYTE value)
{
    const PortHandler* handler = FindPort(port);
    if (handler && handler->write)
        handler->write(value);
}

}  // namespace

int inp(WORD port)
{
    ++g_portOperations;
    return ReadByte(port);
}

int outp(WORD port, int value)
{
    ++g_portOperations;
    WriteByte(port, static_cast<BYTE>(value));
    // The caller gets the whole int back, although only its low byte went to the port.
    return value;
}

WORD inpw(WORD port)
{
    ++g_portOperations;
    // The low port is read in a statement of its own because a read may change the unit's state,
    // so the order must be fixed. Bytes 0xF6 and then 0xA5 combine to 0xA5F6.
    BYTE low = ReadByte(port);
    return static_cast<WORD>(low | ReadByte(static_cast<WORD>(port + 1)) << 8);
}

WORD outpw(WORD port, WORD value)
{
    ++g_portOperations;
    // The low byte must go first: with an index/data pair such as the sequencer's, it selects the
    // register that the high byte is then written to.
    WriteByte(port, LOBYTE(value));
    WriteByte(static_cast<WORD>(port + 1), HIBYTE(value));
    return value;
}

DWORD VgaPortOperationCount() { return g_portOperations; }

void VgaResetPortOperationCount() { g_portOperations = 0; }

void VgaReset()
{
    DacReset();
    AttributeReset();
    BoardRegistersReset();
    VideoMemoryClear();
    g_portOperations = 0;
}
