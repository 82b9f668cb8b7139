// No text may crash the parser, and every tree must give back the text that it was made from.
#include "platform/sqlparser/parser.h"
#include "platform/sqlparser/statements.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(const CQorNode& node)
{
    CString text;
    node.ToString(text);
    if (text != node.Text())
        std::abort();
    if (node.Kind() == QorNodeKind::Literal)
        static_cast<const CQorLiteral&>(node).DisplayText();
    for (const auto& child : node.Children())
        Check(*child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString sql(data, data + size);
    for (const SqlToken& token : TokenizeSql(sql))
        token.Value();
    SplitSqlStatements(sql);

    CQorParser parser;
    parser.Init(sql);
    if (const auto pTree = parser.CompileStatement())
        Check(*pTree->Duplicate());
    return 0;
}
