/*
 * Exercises TCompilador as an evaluator of expressions written as text. Calcular returns a typed
 * value, DefinirVariavel puts names into a global table that the reports also read, and
 * SubstituirVariaveis expands the bracketed expressions inside lines of text. As that table is
 * shared, a variable lasts until the last instance that defined it ends, and the order in which
 * instances are destroyed matters. The report tests call SubstituirVariaveis from a hook while a
 * report is being prepared, with the run itself resolving the names.
 */
#include "Repositorio/script/Compilador.h"

#include "platform/report/Expression.h"
#include "platform/report/Functions.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Run.h"
#include "platform/report/Variables.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads the global table without a TCompilador. The marker text sets a missing variable apart from
// one that holds an empty value.
QVariant ValorGlobal(const QString &nome)
{
    QVariant v;
    return report::globalVariable(nome, v) ? v : QVariant(QStringLiteral("<indefinida>"));
}

TEST(Compilador, ValoresETiposDoResultado)
{
    TCompilador c;
    c.DefinirVariavel(QStringLiteral("Linha"), QStringLiteral("0001234567890123456789RESTO"));
    c.DefinirVariavel(QStringLiteral("Código"), QStringLiteral("00012345678901234567"));
    // Read below as [Balancete."Conta"]: the dataset and field names joined are the name of the
    // variable.
    c.DefinirVariavel(QStringLiteral("BalanceteConta"), QStringLiteral("1.01.001"));
    c.DefinirVariavel(QStringLiteral("n"), 1);
    struct Caso {
        const char *expressao;
        QVariant valor;
        QMetaType::Type tipo;
    };
    // The types are what callers test: a file name must come back as text, a count as an integer.
    const Caso casos[] = {
        {"2+3", qlonglong(5), QMetaType::LongLong},
        {"7*6", qlonglong(42), QMetaType::LongLong},
        {"2+0.5", 2.5, QMetaType::Double},
        {"7/2", 3.5, QMetaType::Double},
        {"6/3", 2.0, QMetaType::Double},
        {"'AB'+'CD'", QStringLiteral("ABCD"), QMetaType::QString},
        {"'Linha '+Copy(Linha,1,4)", QStringLiteral("Linha 0001"), QMetaType::QString},
        {"[2+3]", qlonglong(5), QMetaType::LongLong},
        {"  [2+3]\t\r\n", qlonglong(5), QMetaType::LongLong},
        {"[[2+3]]", qlonglong(5), QMetaType::LongLong},
        {"[2+3", qlonglong(5), QMetaType::LongLong}, // each end on its own
        {"Código=Copy(Linha,1,20)", true, QMetaType::Bool},
        {"[Copy([Balancete.\"Conta\"],1,n)]", QStringLiteral("1"), QMetaType::QString},
        {"[Copy([Balancete.\"Conta\"],1,4)]", QStringLiteral("1.01"), QMetaType::QString},
    };
    for (const Caso &k : casos) {
        const QString expressao = QString::fromUtf8(k.expressao);
        const QVariant v = c.Calcular(expressao);
        // The type is checked apart from the value because QVariant compares numbers across types:
        // an integer 2 would equal 2.0.
        EXPECT_EQ(v.typeId(), int(k.tipo)) << k.expressao << " gave " << v.typeName();
        EXPECT_EQ(v, k.valor) << k.expressao << " gave " << v.toString().toStdString();
    }
}

TEST(Compilador, TextoVazioEColchetesSoltos)
{
    TCompilador c;
    for (const char *vazio : {"", "   ", "\t \r\n"}) {
        // Blank text is no error: it gives an invalid QVariant, where an undefined name or a stray
        // bracket raises ExpressionError.
        EXPECT_FALSE(c.Calcular(QString::fromUtf8(vazio)).isValid()) << '"' << vazio << '"';
    }
    // A lone bracket reaches the parser unchanged, which refuses it.
    for (const char *solto : {"[", "]", "2+3]]", "[[2+3]"}) {
        EXPECT_THROW(c.Calcular(QString::fromUtf8(solto)), report::ExpressionError) << solto;
    }
    EXPECT_THROW(c.Calcular(QStringLiteral("NaoDefinida+1")), report::ExpressionError);
}

TEST(Compilador, SinalizaOCalculoSoEnquantoAvalia)
{
    // The function table is global and outlives the test, so both functions are removed at the
    // end. One reports the flag from inside an evaluation, the other raises there.
    report::FunctionTable &funcoes = report::globalFunctions();
    funcoes.add(QStringLiteral("TesteEmCalculo"), 0, 0, [](const QVariantList &) { return QVariant(EmCalculoDoCompilador()); });
    funcoes.add(QStringLiteral("TesteFalha"), 0, 0, [](const QVariantList &) -> QVariant {
        throw report::ExpressionError(QStringLiteral("TesteFalha()"), QStringLiteral("falhou"));
    });
    TCompilador c;
    EXPECT_EQ(c.Calcular(QStringLiteral("TesteEmCalculo()")), QVariant(true));
    EXPECT_FALSE(EmCalculoDoCompilador());
    EXPECT_THROW(c.Calcular(QStringLiteral("TesteFalha()")), report::ExpressionError);
    EXPECT_FALSE(EmCalculoDoCompilador()) << "cleared when the evaluation raises";
    funcoes.remove(QStringLiteral("TesteEmCalculo"));
    funcoes.remove(QStringLiteral("TesteFalha"));
}

TEST(Compilador, VariavelViveAteOUltimoQueADefiniu)
{
    // Held by pointer so that the test decides which instance ends first.
    auto primeiro = std::make_unique<TCompilador>();
    auto segundo = std::make_unique<TCompilador>();
    primeiro->DefinirVariavel(QStringLiteral("Linha"), QStringLiteral("um"));
    segundo->DefinirVariavel(QStringLiteral("LINHA"), QStringLiteral("dois"));
    // Names are compared without regard to case, so this redefines LINHA. It must not count the
    // second instance twice, or the variable would outlive it.
    segundo->DefinirVariavel(QStringLiteral("Linha"), QStringLiteral("três")); // one definer still
    EXPECT_EQ(primeiro->Calcular(QStringLiteral("Linha")), QStringLiteral("três")) << "one global entry";

    primeiro.reset();
    EXPECT_EQ(segundo->Calcular(QStringLiteral("[Linha]")), QStringLiteral("três"))
        << "the first instance's end must not take the second's variable";

    // Defines nothing itself; it is here to evaluate Linha after both definers are gone.
    TCompilador terceiro;
    segundo.reset();
    EXPECT_EQ(ValorGlobal(QStringLiteral("Linha")), QStringLiteral("<indefinida>"));
    EXPECT_THROW(terceiro.Calcular(QStringLiteral("Linha")), report::ExpressionError);
}

TEST(Compilador, OsRelatoriosLeemAsVariaveis)
{
    TCompilador c;
    c.DefinirVariavel(QStringLiteral("Data"), QDate(2026, 12, 17));
    // The report's own Data hides the global one; the empty resolver below lets the evaluation
    // fall through to the date.
    report::MapResolver proprias({{QStringLiteral("Data"), QStringLiteral("do relatório")}});
    EXPECT_EQ(report::evaluate(QStringLiteral("Data"), proprias), QStringLiteral("do relatório")) << "own names first";
    report::MapResolver outras;
    EXPECT_EQ(report::evaluate(QStringLiteral("Data"), outras), QVariant(QDate(2026, 12, 17)));
}

TEST(Compilador, SubstituirVariaveis)
{
    TCompilador c;
    c.DefinirVariavel(QStringLiteral("Conta"), QStringLiteral("1.01"));
    // This resolver knows no names, so Conta can come only from the global table.
    report::Resolver variaveis;
    struct Caso {
        QStringList linhas;
        const char *esperado;
    };
    // Lines are joined with a carriage return and line feed between them and none after the last;
    // an empty list gives an empty text.
    const Caso casos[] = {
        {{QStringLiteral("Conta [Conta] de [1+1] itens")}, "Conta 1.01 de 2 itens"},
        {{QStringLiteral("sem colchetes")}, "sem colchetes"},
        {{QStringLiteral("[Copy([Conta],1,1)]"), QStringLiteral("fim")}, "1\r\nfim"},
        {{}, ""},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(TCompilador::SubstituirVariaveis(variaveis, k.linhas), QString::fromUtf8(k.esperado))
            << k.linhas.join(u'|').toStdString();
    }
}

TEST(Compilador, SubstituirVariaveisNaImpressaoDeUmRelatorio)
{
    TCompilador c;
    c.DefinirVariavel(QStringLiteral("Conta"), QStringLiteral("1.01"));
    report::Report r;
    report::Band &b = r.addPage().addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(36, 40, 684, 20));
    b.addMemo(QStringLiteral("linha"), QRectF(0, 0, 400, 14), QStringLiteral("x"));
    r.variables().setValue(QStringLiteral("Empresa"), QStringLiteral("Exemplo"));
    QStringList gerado;
    // The text mixes three sources: Empresa is a variable of the report, Conta is global and PAGE#
    // comes from the run. The hook is called once, for the single memo.
    r.hooks().beforeObject = [&](report::Run &run, report::ReportObject &) {
        gerado << TCompilador::SubstituirVariaveis(run, {QStringLiteral("[Empresa];[Conta];[PAGE#]")});
    };
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(gerado, QStringList{QStringLiteral("Exemplo;1.01;1")});
}

}

// A hook that expands the text of the memo printing reads that memo's aggregates, as the engine
// prints them; a text of no memo of the band has none to read.
TEST(Compilador, SubstituirVariaveisLeOsTotaisDoTextoImpresso)
{
    report::Report r;
    report::Page &p = r.addPage();
    // With "3" as its dataset the data band counts three rows, the number the footer's COUNT has
    // to give.
    p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(36, 40, 684, 20)).setDataset(QStringLiteral("3"));
    report::Band &rodape = p.addBand(report::BandType::MasterFooter, QStringLiteral("bndRodape"), QRectF(36, 80, 684, 30));
    rodape.addMemo(QStringLiteral("total"), QRectF(0, 0, 400, 28), QStringLiteral("Linhas:\n[COUNT(bndDados)]"));
    QStringList gerado;
    QString outro;
    r.hooks().beforeObject = [&](report::Run &run, report::ReportObject &objeto) {
        // The cast relies on the report having no object but the footer's memo. Its text is split
        // at line feeds because SubstituirVariaveis takes lines, which it joins again with a
        // carriage return and line feed.
        gerado << TCompilador::SubstituirVariaveis(run, static_cast<report::Memo &>(objeto).text().split(u'\n'));
        // Caught inside the hook so that prepare can finish. The aggregate is the same one, but
        // this text belongs to no memo of the band, so it has to raise.
        try {
            TCompilador::SubstituirVariaveis(run, {QStringLiteral("[COUNT(bndDados)] de outro texto")});
        } catch (const report::ExpressionError &e) {
            outro = e.detail();
        }
    };
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(gerado, QStringList{QStringLiteral("Linhas:\r\n3")});
    EXPECT_TRUE(outro.contains(QStringLiteral("COUNT"))) << outro.toStdString();
}
