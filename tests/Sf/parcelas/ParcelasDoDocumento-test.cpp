// The money of a document in the editor: instalments rescaled to its value, the settlement of
// the first instalment kept coherent, and the locks of settled instalments.
#include "Sf/parcelas/ParcelasDoDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "../ParametroDaEmpresa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

#include <memory>

using namespace sf;

namespace parcelasdodocumento_teste {

struct Parcela {
    double Valor;
    const char *Situacao;
    int Lancamento = 0;
};

class ParcelasNoEditor : public ModuloConectado {
protected:
    // A payable of kind 0: the header is the first instalment, the rest rows of DOCPAGVC.
    int Documento(double valorLcto, const std::vector<Parcela> &parcelas, const QString &extras = {})
    {
        const Parcela &p = parcelas.front();
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into DOCPAG (DATAEMI, DATAVENC, VALORLCTO, VALOR, SITPGTO, NUMLANBCO%1) values "
                           "('2026-03-02', '2026-04-02', %2, %3, '%4', %5%6)")
                .arg(extras.isEmpty() ? QString() : u',' + extras.section(u'=', 0, 0))
                .arg(valorLcto)
                .arg(p.Valor)
                .arg(QString::fromLatin1(p.Situacao))
                .arg(p.Lancamento ? QString::number(p.Lancamento) : QStringLiteral("NULL"))
                .arg(extras.isEmpty() ? QString() : u',' + extras.section(u'=', 1)));
        const int numint = Inteiro(QStringLiteral("select max(NUMINT) from DOCPAG"));
        for (size_t i = 1; i < parcelas.size(); ++i)
            ModuloDados->Empresa.execute(
                QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, NUMLANBCO) values (%1, '2026-05-0%2', %3, '%4', %5)")
                    .arg(numint)
                    .arg(i)
                    .arg(parcelas[i].Valor)
                    .arg(QString::fromLatin1(parcelas[i].Situacao))
                    .arg(parcelas[i].Lancamento ? QString::number(parcelas[i].Lancamento) : QStringLiteral("NULL")));
        return numint;
    }

    static int Inteiro(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }

    std::unique_ptr<TEdicaoDocFinanceiro> Abrir(int numint)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 2, QStringLiteral("DOCPAG"));
        e->DefinirTextoDaChave(QString::number(numint));
        e->BuscarRegistroDaChave();
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint)
            << presenter.texts().join(u'\n').toStdString();
        e->Vencimentos()->first();
        return e;
    }

    // The header's amount, then every row's, as the editor holds them.
    static std::vector<double> Valores(TEdicaoDocFinanceiro &e)
    {
        std::vector<double> r{e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).asFloat()};
        db::Dataset &p = *e.Vencimentos();
        for (p.first(); !p.eof(); p.next())
            r.push_back(p.fieldByName(QStringLiteral("VALOR")).asFloat());
        return r;
    }

    static double Soma(const std::vector<double> &v)
    {
        double s = 0;
        for (double x : v)
            s += x;
        return s;
    }

    static void Definir(db::Dataset &d, const char *coluna, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromLatin1(coluna)).setValue(v);
    }
};

// A new value spreads over the pending instalments in their proportions, the cents left on the
// last one rescaled; settled ones (and an advance's deduction) keep their amounts.
TEST_F(ParcelasNoEditor, NovoValorRedistribuidoNasPendentes)
{
    struct Caso {
        const char *nome;
        double de, para;
        std::vector<Parcela> parcelas;
        std::vector<double> esperado;
    };
    const std::vector<Caso> casos = {
        {"quitada fica", 100, 130, {{40, "Q"}, {30, "P"}, {30, "P"}}, {40, 45, 45}},
        {"tres iguais", 30, 100, {{10, "P"}, {10, "P"}, {10, "P"}}, {33.33, 33.33, 33.34}},
        {"adiantamento fica", 100, 150, {{50, "P"}, {50, "A"}}, {100, 50}},
        {"so o cabecalho", 80, 90, {{80, "P"}}, {90}},
        {"cabecalho quitado", 100, 70, {{60, "Q"}, {20, "P"}, {20, "P"}}, {60, 5, 5}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Abrir(Documento(c.de, c.parcelas));
        Definir(e->TabelaEdicao, "VALORLCTO", c.para);
        const std::vector<double> v = Valores(*e);
        ASSERT_EQ(v.size(), c.esperado.size());
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], c.esperado[i], 1e-9) << i;
        EXPECT_NEAR(Soma(v), c.para, 1e-9);
    }
}

// Whatever the operator changes on the header, the instalments still add up to the document's
// value to the cent and the settled one keeps its amount.
TEST_F(ParcelasNoEditor, HandlersMantemASoma)
{
    struct Caso {
        const char *nome, *coluna;
        QVariant valor;
    } casos[] = {
        {"value", "VALORLCTO", 130.0},
        {"situation", "SITPGTO", QStringLiteral("Q")},
        {"discount", "DESCONTO", 5.0},
        {"due date", "DATAVENC", QDateTime(QDate(2026, 4, 20), QTime())},
        {"operation", "OPERACAO", QStringLiteral("1")},
        {"value again", "VALORLCTO", 99.99},
    };
    auto e = Abrir(Documento(100, {{50, "P"}, {30, "Q"}, {20, "P"}}));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Definir(e->TabelaEdicao, c.coluna, c.valor);
        const std::vector<double> v = Valores(*e);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_NEAR(Soma(v), e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 1e-9);
        EXPECT_DOUBLE_EQ(v[1], 30.0);
    }
    // an advance paying the last instalment: it turns 'A' and the sum still holds
    db::Dataset &p = *e->Vencimentos();
    p.last();
    p.edit();
    p.fieldByName(QStringLiteral("NUMADT")).setValue(1);
    p.post();
    EXPECT_EQ(p.fieldByName(QStringLiteral("SITPGTO")).asString(), QStringLiteral("A"));
    EXPECT_NEAR(Soma(Valores(*e)), e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 1e-9);
}

// With every instalment settled there is nowhere to put a new value: the editor says so and
// leaves the instalments as they were.
TEST_F(ParcelasNoEditor, TodasQuitadasRecusaONovoValor)
{
    auto e = Abrir(Documento(100, {{60, "Q"}, {40, "Q"}}));
    try {
        Definir(e->TabelaEdicao, "VALORLCTO", 130.0);
        FAIL() << "aceito";
    } catch (const std::exception &x) {
        EXPECT_EQ(QString::fromUtf8(x.what()), QStringLiteral("Não há nenhuma parcela pendente para redistribuir o novo valor"));
    }
    EXPECT_EQ(Valores(*e), (std::vector<double>{60, 40}));
}

// Any list of amounts made to add up to a total: in proportion, evenly when all are zero, and
// untouched when it adds up already.
TEST(RatearValorProporcional, TabelaDeCasos)
{
    struct Caso {
        std::vector<double> de;
        double total;
        std::vector<double> esperado;
    };
    const std::vector<Caso> casos = {
        {{60, 40}, 150, {90, 60}},
        {{0, 0, 0}, 100, {33.33, 33.33, 33.34}},
        {{33.33, 33.33, 33.34}, 100, {33.33, 33.33, 33.34}},
        {{1, 1, 1}, 100, {33.33, 33.33, 33.34}},
    };
    for (const Caso &c : casos) {
        db::Dataset d(QStringLiteral("linhas"));
        d.setLocal(true);
        d.addField(QStringLiteral("VALOR"), db::FieldType::Float);
        d.open();
        for (double v : c.de) {
            d.append();
            d.fieldByName(QStringLiteral("VALOR")).setValue(v);
            d.post();
        }
        d.first();
        RatearValorProporcional(c.total, d);
        EXPECT_EQ(d.recNo(), 1);
        std::vector<double> r;
        for (d.first(); !d.eof(); d.next())
            r.push_back(d.fieldByName(QStringLiteral("VALOR")).asFloat());
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], c.esperado[i], 1e-9) << c.total << " " << i;
    }
}

// The paid value of a settled first instalment and the categories of its surcharge, discount and
// others, which follow their amounts (a negative "others" counts, zero clears it).
TEST_F(ParcelasNoEditor, ValorPagoECategoriasDaQuitacao)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CatQuiAcrescimoPG", "301"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CatQuiDescontoPG", "302"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CatQuiOutrosPG", "303"));
    auto e = Abrir(Documento(100, {{100, "P"}}));
    db::Dataset &m = e->TabelaEdicao;
    Definir(m, "SITPGTO", QStringLiteral("Q"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATAPGTO")).asDateTime().date(), QDate(2026, 4, 2));
    EXPECT_NEAR(m.fieldByName(QStringLiteral("VALORPAGO")).asFloat(), 100.0, 1e-9);
    Definir(m, "ACRESCIMO", 5.0);
    Definir(m, "DESCONTO", 2.0);
    Definir(m, "OUTROS", -1.0);
    EXPECT_NEAR(m.fieldByName(QStringLiteral("VALORPAGO")).asFloat(), 102.0, 1e-9);
    EXPECT_EQ(m.fieldByName(QStringLiteral("CONTAEVACR")).asString(), QStringLiteral("301"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("CONTAEVDES")).asString(), QStringLiteral("302"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("CONTAEVOUT")).asString(), QStringLiteral("303"));
    Definir(m, "OUTROS", 0.0);
    EXPECT_TRUE(m.fieldByName(QStringLiteral("CONTAEVOUT")).isNull());
    EXPECT_NEAR(m.fieldByName(QStringLiteral("VALORPAGO")).asFloat(), 103.0, 1e-9);
    EXPECT_FALSE(m.fieldByName(QStringLiteral("ResponsavelQuitacao")).asString().isEmpty());
    // A typed payment date stays when the due date moves only if not forced: the due date forces it.
    Definir(m, "DATAPGTO", QDate(2026, 4, 5));
    Definir(m, "VALOR", 100.0);
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATAPGTO")).asDateTime().date(), QDate(2026, 4, 5));
    Definir(m, "DATAVENC", QDate(2026, 4, 9));
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATAPGTO")).asDateTime().date(), QDate(2026, 4, 9));
    // Un-settling clears every settlement amount.
    Definir(m, "SITPGTO", QStringLiteral("P"));
    for (const char *c : {"DATAPGTO", "ACRESCIMO", "DESCONTO", "VALORPAGO", "ResponsavelQuitacao"})
        EXPECT_TRUE(m.fieldByName(QString::fromLatin1(c)).isNull()) << c;
}

// A settled instalment tied to a bank entry, or any instalment of an invoiced document, can be
// neither changed nor deleted; a settled one without a bank entry can.
TEST_F(ParcelasNoEditor, TravasDasParcelas)
{
    auto e = Abrir(Documento(100, {{50, "P"}, {30, "Q", 4711}, {20, "Q"}}));
    db::Dataset &p = *e->Vencimentos();
    EXPECT_TRUE(TemVencimentoQuitadoComLancamento(*e));
    p.first();
    p.edit();
    try {
        p.fieldByName(QStringLiteral("VALOR")).setValue(31.0);
        FAIL() << "aceito";
    } catch (const std::exception &x) {
        EXPECT_EQ(QString::fromUtf8(x.what()), QStringLiteral("Este valor não pode ser alterado porque já está quitado e vinculado "
                                                              "ao lançamento bancário número 4711"));
    }
    p.cancel();
    EXPECT_THROW(p.remove(), std::exception);
    p.next();
    p.edit();
    p.fieldByName(QStringLiteral("VALOR")).setValue(19.0);
    p.post();
    EXPECT_NEAR(p.fieldByName(QStringLiteral("VALOR")).asFloat(), 19.0, 1e-9);

    // The header settled with a bank entry counts as an instalment for the document's deletion.
    auto cab = Abrir(Documento(100, {{100, "Q", 99}}));
    EXPECT_TRUE(TemVencimentoQuitadoComLancamento(*cab));
    auto livre = Abrir(Documento(100, {{100, "P"}, {0, "Q"}}));
    EXPECT_FALSE(TemVencimentoQuitadoComLancamento(*livre));

    auto faturado = Abrir(Documento(100, {{50, "P"}, {50, "P"}}, QStringLiteral("FATURA=123")));
    ASSERT_EQ(faturado->FaturaCarregada, 123);
    db::Dataset &pf = *faturado->Vencimentos();
    pf.first();
    ASSERT_TRUE(bool(pf.fieldByName(QStringLiteral("VALOR")).onValidate)) << pf.recordCount();
    pf.edit();
    try {
        pf.fieldByName(QStringLiteral("VALOR")).setValue(40.0);
        FAIL() << "aceito";
    } catch (const std::exception &x) {
        EXPECT_EQ(QString::fromUtf8(x.what()), QStringLiteral("Este valor não pode ser alterado porque está vinculado à fatura número 123"));
    }
    pf.cancel();
    try {
        pf.remove();
        FAIL() << "excluído";
    } catch (const std::exception &x) {
        EXPECT_EQ(QString::fromUtf8(x.what()), QStringLiteral("Este valor não pode ser excluído porque está vinculado à fatura número 123"));
    }
    // The invoiced document's own value cannot change either.
    EXPECT_THROW(Definir(faturado->TabelaEdicao, "VALOR", 60.0), std::exception);
}

// A new document with no amounts takes its instalments from the operation when its value is
// typed, adding up to it; another operation before saving gives the other schedule.
TEST_F(ParcelasNoEditor, NovoDocumentoGeraParcelasDaOperacao)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE, NUMPARCELA, COMENTRADA, PARCIGUAIS) "
                                                "values ('T3', 'Tres', 3, 'S', 'S'), ('T2', 'Duas', 2, 'S', 'S')"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    Definir(m, "DATAEMI", QDate(2026, 3, 2));
    Definir(m, "OPERACAO", QStringLiteral("T3"));
    Definir(m, "VALORLCTO", 100.0);
    std::vector<double> v = Valores(*e);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_NEAR(Soma(v), 100.0, 1e-9);
    Definir(m, "OPERACAO", QStringLiteral("T2"));
    v = Valores(*e);
    EXPECT_EQ(v.size(), 2u);
    EXPECT_NEAR(Soma(v), 100.0, 1e-9);
    // The value changed again rescales what is there.
    Definir(m, "VALORLCTO", 130.0);
    v = Valores(*e);
    EXPECT_EQ(v.size(), 2u);
    EXPECT_NEAR(Soma(v), 130.0, 1e-9);
}

// A receivable's instalment grid is read-only on the contractual discount's instalment ('R')
// and editable again on the others.
TEST_F(ParcelasNoEditor, GradeSoLeituraNaParcelaDoDescontoContratual)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    ASSERT_NE(e->dbgVencimentos, nullptr);
    const auto gatilhos = e->dbgVencimentos->editTriggers();
    ASSERT_NE(gatilhos, QAbstractItemView::NoEditTriggers);
    db::Dataset *parcelas = e->Conjunto(QStringLiteral("qryDocrecvc"));
    ASSERT_NE(parcelas, nullptr);
    for (const char *situacao : {"P", "R"}) {
        parcelas->append();
        Definir(*parcelas, "VALOR", 10.0);
        Definir(*parcelas, "SITPGTO", QString::fromLatin1(situacao));
        parcelas->post();
    }
    parcelas->first();
    EXPECT_EQ(e->dbgVencimentos->editTriggers(), gatilhos);
    parcelas->next();
    EXPECT_EQ(e->dbgVencimentos->editTriggers(), QAbstractItemView::NoEditTriggers);
    parcelas->first();
    EXPECT_EQ(e->dbgVencimentos->editTriggers(), gatilhos);
}

// The classification follows the value: categories and cost centres respread in proportion.
TEST_F(ParcelasNoEditor, ClassificacaoAcompanhaOValor)
{
    const int numint = Documento(100, {{100, "P"}});
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1', 60), (%1, '2', 40)").arg(numint));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (%1, '1', 100)").arg(numint));
    auto e = Abrir(numint);
    Definir(e->TabelaEdicao, "VALORLCTO", 150.0);
    std::vector<double> ev, cc;
    for (auto [nome, alvo] : {std::pair{"qryDocpagev", &ev}, std::pair{"qryDocpagcc", &cc}}) {
        db::Dataset &d = *e->Conjunto(QString::fromLatin1(nome));
        for (d.first(); !d.eof(); d.next())
            alvo->push_back(d.fieldByName(QStringLiteral("VALOR")).asFloat());
    }
    EXPECT_EQ(ev, (std::vector<double>{90, 60}));
    EXPECT_EQ(cc, (std::vector<double>{150}));
    EXPECT_EQ(Valores(*e), (std::vector<double>{150}));
}

// Replacing the instalments by a new schedule when one of them is settled with a bank entry is
// refused before any row goes: the document keeps all of them.
TEST_F(ParcelasNoEditor, NovaGeracaoComParcelaTravadaNaoMudaNada)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE, NUMPARCELA) values ('T1', 'Uma', 1)"));
    auto e = Abrir(Documento(100, {{50, "P"}, {30, "P"}, {20, "Q", 4711}}));
    Definir(e->TabelaEdicao, "OPERACAO", QStringLiteral("T1"));
    GerarVencimentosDoValor(*e);
    EXPECT_EQ(Valores(*e), (std::vector<double>{50, 30, 20}));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("4711")));
}

// An advance covers no more than its value across the documents that use it: what the others
// took is counted, this document's own stored uses are not counted twice.
TEST_F(ParcelasNoEditor, AdiantamentoSemSaldoRecusado)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO) values "
                                                "('Adiantamento', '2026-03-01', 600, 600, 'Q')"));
    const int adiantamento = Inteiro(QStringLiteral("select max(NUMINT) from DOCPAG"));
    const int outro = Documento(500, {{100, "P"}, {400, "A"}});
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAGVC set NUMADT = %1 where NUMINT = %2").arg(adiantamento).arg(outro));
    auto e = Abrir(Documento(1000, {{600, "P"}, {400, "P"}}));
    db::Dataset &p = *e->Vencimentos();
    p.first();
    Definir(p, "NUMADT", adiantamento);
    p.post();
    try {
        VerificarSaldoDosAdiantamentos(*e);
        FAIL() << "aceito";
    } catch (const std::exception &x) {
        EXPECT_EQ(QString::fromUtf8(x.what()), QStringLiteral("Adiantamento nº interno %1 não tem saldo para este valor").arg(adiantamento));
    }
    Definir(p, "VALOR", 200.0);
    p.post();
    EXPECT_NO_THROW(VerificarSaldoDosAdiantamentos(*e));
    // The document that already holds its use passes on its own.
    auto dono = Abrir(outro);
    EXPECT_NO_THROW(VerificarSaldoDosAdiantamentos(*dono));
}

// Two documents opened before either is saved take 400 each of one 600 advance: the first
// saves, the second is refused inside its save and its rows stay as they were.
TEST_F(ParcelasNoEditor, DoisDocumentosNoMesmoAdiantamento)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO) values "
                                                "('Adiantamento', '2026-03-01', 600, 600, 'Q')"));
    const int adiantamento = Inteiro(QStringLiteral("select max(NUMINT) from DOCPAG"));
    const int primeiro = Documento(500, {{100, "P"}, {400, "P"}});
    const int segundo = Documento(500, {{100, "P"}, {400, "P"}});
    // The checks before a save have tests of their own; what is tested here is the save.
    class SoAGravacao : public TEdicaoDocFinanceiro {
    public:
        SoAGravacao() : TEdicaoDocFinanceiro(nullptr, 0, 2, QStringLiteral("DOCPAG")) {}
        void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
    };
    const auto abrir = [](int numint) {
        auto e = std::make_unique<SoAGravacao>();
        e->DefinirTextoDaChave(QString::number(numint));
        e->BuscarRegistroDaChave();
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);
        return e;
    };
    auto a = abrir(primeiro);
    auto b = abrir(segundo);
    for (TEdicaoDocFinanceiro *e : {static_cast<TEdicaoDocFinanceiro *>(a.get()), static_cast<TEdicaoDocFinanceiro *>(b.get())}) {
        db::Dataset &p = *e->Vencimentos();
        p.first();
        Definir(p, "NUMADT", adiantamento);
        p.post();
    }
    const auto gravar = [](TEdicaoDocFinanceiro &e) {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    };
    EXPECT_EQ(gravar(*a), QString()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(gravar(*b), QStringLiteral("Adiantamento nº interno %1 não tem saldo para este valor").arg(adiantamento));
    const QString usos = QStringLiteral("select count(*) from DOCPAGVC where NUMADT = %1 and NUMINT = %2").arg(adiantamento);
    EXPECT_EQ(Inteiro(usos.arg(primeiro)), 1);
    EXPECT_EQ(Inteiro(usos.arg(segundo)), 0);
}

// An instalment given an advance is covered by it ('A'); cleared, it is pending again.
TEST_F(ParcelasNoEditor, AdiantamentoDaParcela)
{
    auto e = Abrir(Documento(100, {{50, "P"}, {50, "P"}}));
    db::Dataset &p = *e->Vencimentos();
    p.first();
    Definir(p, "NUMADT", 7);
    EXPECT_EQ(p.fieldByName(QStringLiteral("SITPGTO")).asString(), QStringLiteral("A"));
    Definir(p, "NUMADT", QVariant());
    EXPECT_EQ(p.fieldByName(QStringLiteral("SITPGTO")).asString(), QStringLiteral("P"));
}

// "Recalcula totais": each line's value and its IPI rounded apart; without the installation's
// option the total stays as it was.
TEST_F(ParcelasNoEditor, RecalculaTotais)
{
    for (const bool ligada : {true, false}) {
        SCOPED_TRACE(ligada);
        DefinirPersonalizacaoCliente(16, ligada);
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
        db::Dataset *itens = e->ItensDoDocumento();
        ASSERT_NE(itens, nullptr);
        if (!itens->isActive())
            itens->open();
        itens->append();
        itens->fieldByName(QStringLiteral("QTDE")).setValue(3.0);
        itens->fieldByName(QStringLiteral("VALOR")).setValue(10.333);
        itens->fieldByName(QStringLiteral("IPI")).setValue(0.105);
        itens->post();
        // A total out of step with the items, as an import leaves it.
        e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(5.0);
        RecalcularTotalDosItens(*e);
        EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), ligada ? 31.32 : 5.0);
    }
    DefinirPersonalizacaoCliente(16, false);
}

} // namespace parcelasdodocumento_teste

#include "Sf/parcelas/QuitacaoNoEditor.h"

namespace parcelasdodocumento_teste {

// The typed flag of a bar code goes by its length: 44 is a scanned code, the typed lines longer.
TEST(CodigoDeBarras, DigitadoPeloTamanho)
{
    for (const auto &[tamanho, esperado] : {std::pair{44, "N"}, std::pair{47, "S"}, std::pair{48, "S"}})
        EXPECT_EQ(CodigoDeBarrasDigitado(QString(tamanho, u'1')), QString::fromLatin1(esperado)) << tamanho;
    EXPECT_EQ(CorDaSituacao(QStringLiteral("Q")).Fonte, QColor(Qt::blue));
    EXPECT_TRUE(CorDaSituacao(QStringLiteral("R")).Negrito);
    EXPECT_FALSE(CorDaSituacao(QStringLiteral("P")).Fonte.isValid());
}

// "Quitar" on a document not yet saved is refused before any window opens.
TEST_F(ParcelasNoEditor, QuitarExigeDocumentoGravado)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 1, QStringLiteral("DOCPAG"));
    ASSERT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
    try {
        QuitarParcela(*e);
        FAIL() << "aceito";
    } catch (const std::exception &x) {
        EXPECT_EQ(QString::fromUtf8(x.what()), QStringLiteral("Para quitar uma parcela, o documento deve estar gravado"));
    }
}

// The payment form of a payable: what each form keeps of the bar code and the PIX text, and the
// supplier data a transfer and a PIX need; the form typed stays even when refused.
TEST_F(ParcelasNoEditor, FormaDePagamento)
{
    DefinirPersonalizacaoCliente(17, true);
    ModuloDados->Empresa.execute(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR, CODBANCO, NUMAGENCIA, CONTABANCO, ChavePIX) values "
                                                "(80, 'C', '001', '1234', '5678-9', 'pix@exemplo'), (81, 'S', NULL, NULL, NULL, NULL)"));
    struct Caso {
        const char *forma;
        int fornecedor;
        const char *codigo, *qr, *mensagem;
    } casos[] = {
        {"Cobrança bancária", 80, "BOLETO", "", ""},
        {"PIX QRCODE", 80, "", "QR", ""},
        {"TED", 80, "", "", ""},
        {"TED", 81, "", "", "Os dados bancários do fornecedor não estão preenchidos."},
        {"PIX", 80, "", "", ""},
        {"PIX", 81, "", "", "A chave de PIX do fornecedor não está preenchida."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.forma) + " " + std::to_string(c.fornecedor));
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 1, QStringLiteral("DOCPAG"));
        db::Dataset &m = e->TabelaEdicao;
        m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(c.fornecedor);
        m.fieldByName(QStringLiteral("CODBARRAS")).setValue(QStringLiteral("BOLETO"));
        m.fieldByName(QStringLiteral("qrCodePIX")).setValue(QStringLiteral("QR"));
        QString mensagem;
        try {
            // typed into the field, whose change runs the rule
            m.fieldByName(QStringLiteral("FormaDePagamento")).setValue(QString::fromUtf8(c.forma));
        } catch (const std::exception &x) {
            mensagem = QString::fromUtf8(x.what());
        }
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(m.fieldByName(QStringLiteral("FormaDePagamento")).asString(), QString::fromUtf8(c.forma));
        EXPECT_EQ(m.fieldByName(QStringLiteral("CODBARRAS")).asString(), QString::fromUtf8(c.codigo));
        EXPECT_EQ(m.fieldByName(QStringLiteral("qrCodePIX")).asString(), QString::fromUtf8(c.qr));
    }
    DefinirPersonalizacaoCliente(17, false);
}

} // namespace parcelasdodocumento_teste
