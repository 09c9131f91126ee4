// Build-time tool: draws the toolbox's button pictures, the width icon and
// the tool cursors from their designs, as text pictures that
// picture_to_icon turns into BMP and CUR files, and writes the resource
// script that names them.
//
//   draw_tool_pictures DESIGNS.txt OUTPUT-FOLDER
//
// Writes, in the folder: one NAME.txt picture for every resource, the list
// pictures.list ("NAME.txt NAME.bmp" a line, for picture_to_icon --list)
// and tool_pictures.rc.new (the resource script).
//
// The designs: lines starting with '#' are comments. A design starts with
//   button BASE-ID     17 button pictures: each in 32, 21, 14 and 9 pixels
//                      (ids BASE, +100, +200, +300) in the 8-colour form
//                      and again in monochrome (+1000)
//   bitmap ID SIZE     one monochrome bitmap of SIZE pixels square
//   cursor ID HX HY    a 32-pixel cursor with its hot spot; black strokes
//                      get a white edge so that they show on any picture
// and continues with strokes in the 32-unit grid of the design, each
// starting with a colour character of picture_to_icon (k black, r red, ...):
//   C line X1 Y1 X2 Y2 [WIDTH]     C rect X1 Y1 X2 Y2 [WIDTH]
//   C fill X1 Y1 X2 Y2             C ellipse X1 Y1 X2 Y2 [WIDTH]
//   C disc X1 Y1 X2 Y2             C poly X Y X Y ... (filled)
// Corners are inclusive grid cells; widths are in grid units (at least one
// pixel at every size).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kGrid = 32;

struct Stroke {
    char colour;
    std::string kind;
    std::vector<double> numbers;
};

struct Design {
    std::string kind;  // button, bitmap, cursor
    int id = 0;
    int size = kGrid;
    int hotX = 0, hotY = 0;
    std::vector<Stroke> strokes;
};

struct Canvas {
    int size;
    std::vector<std::string> rows;
    Canvas(int s, char background) : size(s), rows(s, std::string(s, background)) {}
};

double SegmentDistance(double px, double py, double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1, dy = y2 - y1;
    double length = dx * dx + dy * dy;
    double t = length > 0 ? ((px - x1) * dx + (py - y1) * dy) / length : 0;
    t = std::max(0.0, std::min(1.0, t));
    double cx = x1 + t * dx - px, cy = y1 + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

bool InPolygon(double px, double py, const std::vector<double>& n)
{
    bool inside = false;
    size_t count = n.size() / 2;
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        double xi = n[2 * i], yi = n[2 * i + 1], xj = n[2 * j], yj = n[2 * j + 1];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// Whether the pixel centre (px, py), in grid units, is covered; half is
// half a stroke's width in grid units.
bool Covers(const Stroke& s, double px, double py, double scale)
{
    const std::vector<double>& n = s.numbers;
    double width = n.size() > 4 ? n[4] : 1.0;
    double half = std::max(0.5 / scale, width / 2);
    if (s.kind == "poly")
        return InPolygon(px, py, n);
    // Corners are cells: the shape runs from the first cell's centre to the
    // last one's, filled shapes to their outer edges.
    double x1 = n[0] + 0.5, y1 = n[1] + 0.5, x2 = n[2] + 0.5, y2 = n[3] + 0.5;
    if (s.kind == "line")
        return SegmentDistance(px, py, x1, y1, x2, y2) <= half;
    double left = std::min(x1, x2), right = std::max(x1, x2);
    double top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (s.kind == "fill")
        return px >= left - 0.5 && px <= right + 0.5 && py >= top - 0.5 && py <= bottom + 0.5;
    if (s.kind == "rect") {
        return SegmentDistance(px, py, left, top, right, top) <= half ||
               SegmentDistance(px, py, right, top, right, bottom) <= half ||
               SegmentDistance(px, py, right, bottom, left, bottom) <= half ||
               SegmentDistance(px, py, left, bottom, left, top) <= half;
    }
    double cx = (left + right) / 2, cy = (top + bottom) / 2;
    double a = std::max(0.5, (right - left) / 2), b = std::max(0.5, (bottom - top) / 2);
    if (s.kind == "disc") {
        a += 0.5;
        b += 0.5;
    }
    double r = std::sqrt((px - cx) * (px - cx) / (a * a) + (py - cy) * (py - cy) / (b * b));
    if (s.kind == "disc")
        return r <= 1.0;
    return std::fabs(r - 1.0) * std::min(a, b) <= half;
}

void Draw(Canvas& canvas, const Design& design, bool monochrome)
{
    double scale = (double)canvas.size / kGrid;
    for (const Stroke& s : design.strokes) {
        char colour = s.colour;
        if (monochrome)
            colour = colour == 'w' ? 'w' : 'k';
        for (int y = 0; y < canvas.size; ++y) {
            for (int x = 0; x < canvas.size; ++x) {
                if (Covers(s, (x + 0.5) / scale, (y + 0.5) / scale, scale))
                    canvas.rows[y][x] = colour;
            }
        }
    }
}

// A white edge around the black strokes of a cursor.
void AddEdge(Canvas& canvas)
{
    Canvas edged = canvas;
    for (int y = 0; y < canvas.size; ++y) {
        for (int x = 0; x < canvas.size; ++x) {
            if (canvas.rows[y][x] != '.')
                continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < canvas.size && ny < canvas.size && canvas.rows[ny][nx] == 'k')
                        edged.rows[y][x] = 'w';
                }
            }
        }
    }
    canvas = edged;
}

bool ReadDesigns(const char* path, std::vector<Design>& designs, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the designs";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;
        if (first == "button" || first == "bitmap" || first == "cursor") {
            Design d;
            d.kind = first;
            words >> d.id;
            if (first == "bitmap")
                words >> d.size;
            if (first == "cursor")
                words >> d.hotX >> d.hotY;
            designs.push_back(d);
            continue;
        }
        Stroke s;
        s.colour = first[0];
        words >> s.kind;
        double value;
        while (words >> value)
            s.numbers.push_back(value);
        bool known = s.kind == "line" || s.kind == "rect" || s.kind == "fill" || s.kind == "ellipse" ||
                     s.kind == "disc" || s.kind == "poly";
        size_t needed = s.kind == "poly" ? 6 : 4;
        if (designs.empty() || first.size() != 1 || !known || s.numbers.size() < needed) {
            error = "line " + std::to_string(number) + ": not a stroke of a design";
            return false;
        }
        designs.back().strokes.push_back(s);
    }
    return true;
}

bool WritePicture(const std::string& folder, const std::string& name, const Canvas& canvas, const Design* cursor,
                  std::ofstream& list, const char* extension)
{
    std::ofstream out(folder + "/" + name + ".txt");
    out << "size " << canvas.size << " " << canvas.size << "\n";
    if (cursor)
        out << "hotspot " << cursor->hotX << " " << cursor->hotY << "\n";
    for (const std::string& row : canvas.rows)
        out << row << "\n";
    list << folder << "/" << name << ".txt " << folder << "/" << name << extension << "\n";
    return (bool)out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: draw_tool_pictures DESIGNS.txt OUTPUT-FOLDER\n";
        return 2;
    }
    std::vector<Design> designs;
    std::string error;
    if (!ReadDesigns(argv[1], designs, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::string folder = argv[2];
    std::ofstream list(folder + "/pictures.list");
    // Renamed into place by the build once every picture is converted.
    std::ofstream rc(folder + "/tool_pictures.rc.new");
    rc << "// Made by draw_tool_pictures from the designs.\n";
    bool ok = (bool)list && (bool)rc;
    const int kSizes[4] = {32, 21, 14, 9};
    for (const Design& d : designs) {
        if (d.kind == "cursor") {
            Canvas canvas(kGrid, '.');
            Draw(canvas, d, true);
            AddEdge(canvas);
            std::string name = "cursor" + std::to_string(d.id);
            ok = WritePicture(folder, name, canvas, &d, list, ".cur") && ok;
            rc << d.id << " CURSOR \"" << folder << "/" << name << ".cur\"\n";
            continue;
        }
        int forms = d.kind == "button" ? 2 : 1;
        int sizes = d.kind == "button" ? 4 : 1;
        for (int form = 0; form < forms; ++form) {
            for (int i = 0; i < sizes; ++i) {
                bool monochrome = d.kind == "bitmap" || form == 1;
                int size = d.kind == "button" ? kSizes[i] : d.size;
                int id = d.id + (d.kind == "button" ? i * 100 + form * 1000 : 0);
                Canvas canvas(size, 'w');
                Draw(canvas, d, monochrome);
                std::string name = "bitmap" + std::to_string(id);
                const char* extension = monochrome ? ".mono.bmp" : ".bmp";
                ok = WritePicture(folder, name, canvas, nullptr, list, extension) && ok;
                rc << id << " BITMAP \"" << folder << "/" << name << extension << "\"\n";
            }
        }
    }
    if (!ok) {
        std::cerr << folder << ": cannot write the pictures\n";
        return 1;
    }
    return 0;
}
