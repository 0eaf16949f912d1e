// A standard entry copied into the document being written, with or without the month's forecast
// generated from it, and the refusals of the "Padrão" link and of the forecast generation.
#include "Sf/parcelas/LancamentoPadrao.h"

#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace lancamentopadrao_teste {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

// Fixture for the standard-entry tests. The SQL helpers write rows straight to the company
// database, while Cabecalho and D work on the datasets held by an editor, so a test can tell
// stored rows from values still being typed.
class LancamentoPadrao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        // Switched off again before the base class tears down, so a customization turned on by one
        // test cannot reach the next.
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela)
    {
        // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function returning
        // void. An editor that failed to start is reported, but is still returned.
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 1, QString::fromLatin1(tabela));
        EXPECT_FALSE(e->NaoInicializado());
        return e;
    }
    static db::Dataset &D(TEdicaoDocFinanceiro &e, const char *componente)
    {
        db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
        // An unknown component name throws with that name as its text, instead of a null pointer
        // being dereferenced.
        if (!d)
            throw std::runtime_error(componente);
        if (!d->isActive())
            d->open();
        return *d;
    }
    static void Cabecalho(TEdicaoDocFinanceiro &e, Valores valores)
    {
        db::Dataset &m = e.TabelaEdicao;
        // The fields are set in the order given and never posted here, so the row stays in edit
        // state when the helper returns.
        if (!m.isEditing())
            m.edit();
        for (const auto &[campo, valor] : valores)
            m.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    }
    static std::string Linhas(TEdicaoDocFinanceiro &e, const char *componente, std::initializer_list<const char *> colunas)
    {
        db::Dataset &d = D(e, componente);
        QStringList r;
        // The walk moves the dataset's own cursor and leaves it past the last row. Cells are
        // joined with a slash and rows with a space, as in "A/60 B/40"; no rows give an empty
        // string.
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (const char *c : colunas)
                l << d.fieldByName(QString::fromUtf8(c)).asString().trimmed();
            r << l.join(u'/');
        }
        return r.join(u' ').toStdString();
    }
    template <class F>
    static QString Mensagem(F f)
    {
        // The text of a refusal becomes the return value. Success gives a null QString, which Qt
        // compares equal to an empty one, so tests check for it with QString().
        try {
            f();
        } catch (const std::exception &erro) {
            return QString::fromUtf8(erro.what());
        }
        return {};
    }
    // A supplier's standard 500 with its classification, and its forecast of April 2026 charged
    // to categories A, B, A.
    static void Padrao()
    {
        Sql(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, HISTORICO, CODDOC, VALOR, VALORLCTO) values "
                              "(900, 'Padrão', 70, 'Aluguel', 'NF', 100, 100), "
                              "(901, 'Previsão', 70, 'Aluguel', 'NF', 110, 110)"));
        // NUMLCT ties forecast 901 to standard 900, and the due date places it in April 2026.
        Sql(QStringLiteral("update DOCPAG set NUMLCT=900, DATAVENC='2026-04-10' where NUMINT=901"));
        // Only the standard gets category lines. Forecast 901 has none, so those expected from it
        // later must be built from its cost centre lines.
        Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (900, 'A', 60), (900, 'B', 40)"));
        // The forecast's lines add up to its value, 50 + 40 + 20 = 110. Category A appears twice
        // with B between, to show whether equal categories are merged.
        Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (900, 'A', 'X', 60), (900, 'B', 'Y', 40), "
                           "(901, 'A', 'X', 50), (901, 'B', 'Y', 40), (901, 'A', 'Z', 20)"));
    }
};

// Copied as it stands; with "Realizar em" the month's forecast lines come charged against it and
// runs of one category become category lines in their order.
TEST_F(LancamentoPadrao, AplicarPadrao)
{
    Padrao();
    auto e = Editor(0, "DOCPAG");
    Cabecalho(*e, {{"FORNECEDOR", 70}});
    // With false the April forecast is ignored although it exists: the values stay at the
    // standard's 100, not 110.
    EXPECT_EQ(Mensagem([&] { AplicarPadrao(*e, 900, false, QDate(2026, 4, 1)); }), QString());
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Aluguel"));
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 100.0);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).asFloat(), 100.0);
    EXPECT_EQ(Linhas(*e, "qryDocpagev", {"CONTAEV", "VALOR"}), "A/60 B/40");
    EXPECT_EQ(Linhas(*e, "qryDocpagcc", {"CONTAEV", "CONTACC", "VALOR"}), "A/X/60 B/Y/40");

    auto r = Editor(0, "DOCPAG");
    Cabecalho(*r, {{"FORNECEDOR", 70}});
    // Day 20 still finds the forecast due on day 10, since only month and year select it. The due
    // date then copied is the forecast's, not the date passed.
    EXPECT_EQ(Mensagem([&] { AplicarPadrao(*r, 900, true, QDate(2026, 4, 20)); }), QString());
    EXPECT_EQ(Linhas(*r, "qryDocpagcc", {"CONTAEV", "CONTACC", "NUMPREV", "VALOR"}), "A/X/901/50 B/Y/901/40 A/Z/901/20");
    // The two A lines stay apart as 50 and 20, not summed to 70, because B breaks the run.
    EXPECT_EQ(Linhas(*r, "qryDocpagev", {"CONTAEV", "VALOR"}), "A/50 B/40 A/20");
    EXPECT_EQ(r->TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), QDate(2026, 4, 10));
    EXPECT_DOUBLE_EQ(r->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 110.0);

    EXPECT_EQ(Mensagem([&] { AplicarPadrao(*r, 900, true, QDate(2026, 5, 1)); }),
              QString::fromUtf8("Não previsão vinculada a este padrão no mês 5/2026"));
    // No document 777 exists, and the refusal speaks of the missing cost centre classification.
    EXPECT_EQ(Mensagem([&] { AplicarPadrao(*r, 777, false, QDate(2026, 5, 1)); }), QString::fromUtf8("Padrão está sem classificação por centro de custo"));
}

TEST_F(LancamentoPadrao, Recusas)
{
    auto e = Editor(0, "DOCPAG");
    EXPECT_EQ(Mensagem([&] { PadroesDaPessoa(*e); }), QString::fromUtf8("Não há fornecedor definido"));
    // Person 71 has no standard at any point in this test, so this refusal differs from the one
    // for an empty supplier.
    Cabecalho(*e, {{"FORNECEDOR", 71}});
    EXPECT_EQ(Mensagem([&] { PadroesDaPessoa(*e); }), QString::fromUtf8("Não há padrão definido para este fornecedor"));
    auto r = Editor(0, "DOCREC");
    Cabecalho(*r, {{"CLIENTE", 71}});
    EXPECT_EQ(Mensagem([&] { PadroesDaPessoa(*r); }), QString::fromUtf8("Não há padrão definido para este cliente"));
    Padrao();
    Cabecalho(*e, {{"FORNECEDOR", 70}});
    // Forecast 901 belongs to the same supplier but is not listed: only rows of type "Padrão"
    // count.
    EXPECT_EQ(PadroesDaPessoa(*e), std::vector<int>{900});

    auto p = Editor(36, "DOCPAG");
    EXPECT_EQ(Mensagem([&] { GerarPrevisoesDoPadrao(*p); }), QString::fromUtf8("Lançamento padrão para gerar as previsões não está definido"));
    // The number alone is not enough. Row 900 exists in DOCPAG, but the header being edited has
    // not been posted, so the standard counts as not saved.
    Cabecalho(*p, {{"NUMINT", 900}});
    EXPECT_EQ(Mensagem([&] { GerarPrevisoesDoPadrao(*p); }), QString::fromUtf8("Lançamento padrão para gerar as previsões não está gravado"));
}

// Entering the expected settlement's fields of a new document copies the due date and value once.
TEST_F(LancamentoPadrao, PrevisaoDeQuitacao)
{
    auto e = Editor(0, "DOCPAG");
    Cabecalho(*e, {{"DATAVENC", QDateTime(QDate(2026, 4, 10), QTime())}, {"VALOR", 80.0}});
    DataPrevisaoEnter(*e);
    ValorPrevisaoEnter(*e);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QString::fromUtf8("DataPrevisão")).asDateTime().date(), QDate(2026, 4, 10));
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QString::fromUtf8("ValorPrevisão")).asFloat(), 80.0);
    // The value changes after the forecast was filled. Entering the field again must keep 80, so a
    // forecast already present is not overwritten with 90.
    Cabecalho(*e, {{"VALOR", 90.0}});
    ValorPrevisaoEnter(*e);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QString::fromUtf8("ValorPrevisão")).asFloat(), 80.0);
}

} // namespace lancamentopadrao_teste
