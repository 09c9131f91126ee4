// Constant expressions of resource scripts; see rc_expression.h.
#include "rc_expression.h"

#include "rc_builtin_names.h"

namespace {

// Nested defines deeper than this are taken for a define that uses itself.
constexpr int kDeepestExpansion = 32;

// Evaluates constant expressions straight from a token cursor, without building a tree. Binary
// climbs the operator levels, Unary and Primary read the operands, and Name resolves identifiers
// through the symbol table and then the built-in names. A define is evaluated by a nested
// Evaluator one level deeper, which is how self-reference is caught. The cursor is the shared
// state: a call consumes what belongs to its expression and leaves the next token to its caller.
// Faults are thrown as RcError with the place they concern.
class Evaluator {
public:
    Evaluator(const Symbols& symbols, UnknownNames unknown, int depth)
        : symbols_(symbols), unknown_(unknown), depth_(depth)
    {
    }

    ExpressionValue Expression(TokenCursor& cursor) { return Binary(cursor, 0); }
    // An operand of '|': the operators that bind tighter than it.
    ExpressionValue OrOperand(TokenCursor& cursor) { return Binary(cursor, kOrLevel); }

private:
    // As the floor given to Binary, this stops an operand at |, && and ||, which lets
    // EvaluateStyle take the | itself.
    static constexpr int kOrLevel = 3;

    struct Operator {
        const char* text;
        int level;  // higher binds tighter
    };

    // Zero means no binary operator and ends the loop in Binary. The kind is tested first because
    // a quoted string may hold the same text as an operator.
    static int LevelOf(const Token& token)
    {
        static const Operator kOperators[] = {
            {"||", 1}, {"&&", 2}, {"|", kOrLevel}, {"^", 4}, {"&", 5}, {"==", 6}, {"!=", 6}, {"<", 7}, {">", 7},
            {"<=", 7}, {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9}, {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10},
        };
        if (token.kind != TokenKind::Punct)
            return 0;
        for (const Operator& op : kOperators) {
            if (token.text == op.text)
                return op.level;
        }
        return 0;
    }

    static int64_t Apply(const Token& op, int64_t left, int64_t right)
    {
        const std::string& o = op.text;
        if ((o == "/" || o == "%") && right == 0)
            throw RcError(op.where, "division by zero");
        if (o == "||") return left || right;
        if (o == "&&") return left && right;
        if (o == "|") return left | right;
        if (o == "^") return left ^ right;
        if (o == "&") return left & right;
        if (o == "==") return left == right;
        if (o == "!=") return left != right;
        if (o == "<") return left < right;
        if (o == ">") return left > right;
        if (o == "<=") return left <= right;
        if (o == ">=") return left >= right;
        // Shifting as unsigned keeps a negative left side well defined, and the count is masked to
        // 0..63, so 1 << 65 gives 2.
        if (o == "<<") return static_cast<int64_t>(static_cast<uint64_t>(left) << (right & 63));
        if (o == ">>") return left >> (right & 63);
        if (o == "+") return left + right;
        if (o == "-") return left - right;
        if (o == "*") return left * right;
        if (o == "/") return left / right;
        // Whatever is left is taken for %, so an operator added to the table needs its own line
        // above.
        return left % right;
    }

    // Takes the operators that bind tighter than minLevel. The right side is read with the
    // operator's own level as floor, so equal levels group to the left: in 10 - 4 - 3 the right
    // side stops after 4, giving 6, then 3. In 2 + 3 * 4 it goes on to 12, giving 14.
    ExpressionValue Binary(TokenCursor& cursor, int minLevel)
    {
        ExpressionValue left = Unary(cursor);
        while (!cursor.AtEnd()) {
            int level = LevelOf(cursor.Peek());
            if (level == 0 || level <= minLevel)
                break;
            Token op = cursor.Next();
            ExpressionValue right = Binary(cursor, level);
            left.value = Apply(op, left.value, right.value);
            left.isLong = left.isLong || right.isLong;
        }
        return left;
    }

    ExpressionValue Unary(TokenCursor& cursor)
    {
        for (const char* op : {"-", "+", "~", "!"}) {
            if (!cursor.TakePunct(op))
                continue;
            ExpressionValue operand = Unary(cursor);
            if (op[0] == '-')
                operand.value = -operand.value;
            else if (op[0] == '~')
                operand.value = ~operand.value;
            else if (op[0] == '!')
                operand.value = !operand.value;
            return operand;
        }
        return Primary(cursor);
    }

    ExpressionValue Primary(TokenCursor& cursor)
    {
        const Token& token = cursor.Next();
        if (token.kind == TokenKind::Number)
            return ExpressionValue{token.value, token.isLong};
        if (IsPunct(token, "(")) {
            ExpressionValue inner = Expression(cursor);
            cursor.ExpectPunct(")");
            return inner;
        }
        if (token.kind == TokenKind::Identifier)
            return Name(cursor, token);
        throw RcError(token.where, "expected a number, found '" + token.text + "'");
    }

    // Asks the symbol table alone: a built-in name does not count as defined, while a define with
    // an empty body or with arguments does.
    ExpressionValue Defined(TokenCursor& cursor)
    {
        bool parenthesised = cursor.TakePunct("(");
        const Token& name = cursor.Next();
        if (name.kind != TokenKind::Identifier)
            throw RcError(name.where, "defined needs a name");
        if (parenthesised)
            cursor.ExpectPunct(")");
        return ExpressionValue{symbols_.Find(name.text) ? 1 : 0, false};
    }

    // Defines come before the built-in names, so a script can replace a built-in value. In
    // scripts, as opposed to #if lines, defined is a name like any other.
    ExpressionValue Name(TokenCursor& cursor, const Token& token)
    {
        if (unknown_ == UnknownNames::AreZero && token.text == "defined")
            return Defined(cursor);
        if (const DefineEntry* define = symbols_.Find(token.text))
            return Expand(token, *define);
        int64_t value = 0;
        if (LookupBuiltinName(token.text, value))
            return ExpressionValue{value, false};
        if (unknown_ == UnknownNames::AreZero)
            return ExpressionValue{};
        throw RcError(token.where, "undefined name " + token.text);
    }

    // Evaluates the body as an expression of its own instead of splicing in its tokens, so with A
    // as 1 + 2, A * 3 is 9. An L suffix in the body carries over to the result.
    ExpressionValue Expand(const Token& token, const DefineEntry& define)
    {
        if (define.functionLike)
            throw RcError(token.where, token.text + " takes arguments and cannot be used here");
        // 32 nested expansions are allowed; A defined as A fails on the 33rd instead of recursing
        // without end.
        if (depth_ >= kDeepestExpansion)
            throw RcError(token.where, token.text + " is defined through itself");
        std::vector<Token> body = LexLine(define.body, define.where);
        if (body.empty())
            throw RcError(token.where, token.text + " has no value");
        TokenCursor inner(body, define.where);
        ExpressionValue value = Evaluator(symbols_, unknown_, depth_ + 1).Expression(inner);
        if (!inner.AtEnd())
            throw RcError(define.where, "the value of " + token.text + " is not one expression");
        return value;
    }

    const Symbols& symbols_;
    UnknownNames unknown_;
    int depth_;
};

}  // namespace

const Token& TokenCursor::Peek() const
{
    if (AtEnd())
        throw RcError(end_, "unexpected end of the script");
    return tokens_[at_];
}

// The reference points into the token vector, not the cursor, so it stays good after the cursor
// moves on, for as long as the vector lives.
const Token& TokenCursor::Next()
{
    const Token& token = Peek();
    ++at_;
    return token;
}

// On a mismatch or at the end the cursor stays put and nothing is thrown, so callers can try one
// token after another.
bool TokenCursor::TakePunct(const char* text)
{
    if (AtEnd() || !IsPunct(tokens_[at_], text))
        return false;
    ++at_;
    return true;
}

bool TokenCursor::TakeKeyword(const char* word)
{
    if (AtEnd() || !IsKeyword(tokens_[at_], word))
        return false;
    ++at_;
    return true;
}

void TokenCursor::ExpectPunct(const char* text)
{
    const Token& token = Peek();
    if (!IsPunct(token, text))
        throw RcError(token.where, std::string("expected '") + text + "', found '" + token.text + "'");
    ++at_;
}

// Stops at the first token that cannot continue the expression; the caller decides whether
// leftovers are an error, as Expand does.
ExpressionValue EvaluateExpression(TokenCursor& cursor, const Symbols& symbols, UnknownNames unknown)
{
    return Evaluator(symbols, unknown, 0).Expression(cursor);
}

int64_t EvaluateStyle(TokenCursor& cursor, const Symbols& symbols, int64_t defaults)
{
    // Removed bits are collected apart and taken away last, so the order of the terms does not
    // matter. With defaults 0x50000000, the style 1 | NOT 0x10000000 makes 0x50000001 and then
    // 0x40000001.
    int64_t added = 0, removed = 0;
    do {
        bool remove = cursor.TakeKeyword("NOT");
        int64_t term = Evaluator(symbols, UnknownNames::AreErrors, 0).OrOperand(cursor).value;
        (remove ? removed : added) |= term;
    } while (cursor.TakePunct("|"));
    return (defaults | added) & ~removed;
}

// Any identifier counts, keywords and undefined names included; a string does not.
bool StartsExpression(const TokenCursor& cursor)
{
    if (cursor.AtEnd())
        return false;
    const Token& token = cursor.Peek();
    return token.kind == TokenKind::Number || token.kind == TokenKind::Identifier || IsPunct(token, "(") ||
        IsPunct(token, "-") || IsPunct(token, "~") || IsPunct(token, "+") || IsPunct(token, "!");
}
