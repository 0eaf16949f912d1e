/*
 * Checks the rules that fill a document's header: its movement, competence, due and accounting
 * dates, its operation and access-key codes, the final-consumer flag and the agreement discount.
 * The plain tests call free functions with fixed dates and pass two functions that move a date by
 * one day in place of a business-day calendar, so each result can be worked out by hand. The tests
 * on DatasNoEditor then open a real editor over a connected module and follow the same date rules
 * through its fields and datasets.
 */
#include "Sf/CamposDoCabecalho.h"

#include "Repositorio/core/Personalizacao.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "database/procedures/ChaveNFe.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace camposdocabecalho_teste {

// A business-day rule that tells itself apart: one day back, one day forward.
QDate UmDiaAntes(const QDate &d) { return d.addDays(-1); }
QDate UmDiaDepois(const QDate &d) { return d.addDays(1); }

TEST(DatasDoDocumento, MovimentoDaEmissao)
{
    // The time is odd on purpose: the same day must give it back whole, 14:25:07 included, while
    // any other day gives midnight.
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 25, 7));
    EXPECT_EQ(DataDoMovimento(QDate(2026, 3, 10), agora), agora);
    EXPECT_EQ(DataDoMovimento(QDate(2026, 3, 9), agora), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
}

TEST(DatasDoDocumento, CompetenciaEmBranco)
{
    // On 10 March, still within closing day 10, the month is February: its last day, the 28th,
    // moved one day back gives the 27th. On 5 January the year goes back as well, from 31 to 30
    // December. On the 11th the server's date is returned unmoved. With livre set, or with closing
    // day 0, the second argument, 2 March, comes back as it is.
    struct Caso {
        bool livre;
        int dia;
        QDate servidor, esperada;
    } casos[] = {
        // Closing day 10: on the 11th the month is the current one; on the 10th still the last.
        {false, 10, QDate(2026, 3, 11), QDate(2026, 3, 11)},
        {false, 10, QDate(2026, 3, 10), QDate(2026, 2, 27)},
        {false, 10, QDate(2026, 1, 5), QDate(2025, 12, 30)},
        {true, 10, QDate(2026, 3, 10), QDate(2026, 3, 2)},
        {false, 0, QDate(2026, 3, 10), QDate(2026, 3, 2)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.servidor.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(CompetenciaEmBranco({c.livre, c.dia}, QDate(2026, 3, 2), c.servidor, UmDiaAntes), c.esperada);
    }
    // A typed competence: 'L' keeps its day, otherwise the month's end, both to a business day.
    EXPECT_EQ(AjustarDataDeCompetencia(true, QDate(2024, 2, 14), UmDiaAntes), QDate(2024, 2, 13));
    // The day typed is ignored: February 2024 ends on the 29th, and one day back is the 28th.
    EXPECT_EQ(AjustarDataDeCompetencia(false, QDate(2024, 2, 14), UmDiaAntes), QDate(2024, 2, 28));
}

TEST(DatasDoDocumento, VencimentosEDeslocamento)
{
    using R = RegraDeVencimento;
    // Each rule lands in the month after the date given, so a 31 January must not spill into March
    // and a December date must change the year. Only NoDia uses the number passed: 15 gives 15
    // February, and the forward function makes it the 16th.
    EXPECT_EQ(Vencimento(R::TributosFederais, QDate(2026, 1, 31), 0, UmDiaAntes, UmDiaDepois), QDate(2026, 2, 19));
    EXPECT_EQ(Vencimento(R::INSS, QDate(2026, 12, 3), 0, UmDiaAntes, UmDiaDepois), QDate(2027, 1, 19));
    EXPECT_EQ(Vencimento(R::ISS, QDate(2026, 1, 31), 0, UmDiaAntes, UmDiaDepois), QDate(2026, 2, 6));
    EXPECT_EQ(Vencimento(R::NoDia, QDate(2026, 1, 31), 15, UmDiaAntes, UmDiaDepois), QDate(2026, 2, 16));
    // The difference is new date less old, so an earlier date gives a negative shift.
    EXPECT_EQ(DiasDeDeslocamento(QDate(2026, 3, 10), QDate(2026, 3, 13)), 3);
    EXPECT_EQ(DiasDeDeslocamento(QDate(2026, 3, 10), QDate(2026, 3, 7)), -3);
    EXPECT_EQ(DiasDeDeslocamento(QDate(), QDate(2026, 3, 13)), 0) << "a blank issue date shifts nothing";
    EXPECT_EQ(DiasDeDeslocamento(QDate(2026, 3, 10), QDate()), 0) << "nor does one cleared";
}

TEST(DatasDoDocumento, DataContabil)
{
    // Four different dates, so that the result alone tells which one was chosen.
    const QDate comp(2026, 1, 31), ent(2026, 2, 3), sai(2026, 2, 4), emi(2026, 2, 1);
    // Competence wins only when both of the first two flags are set. Otherwise, for type 0, the
    // text picks between entry and issue. The type can overrule the text: receivable 14 takes the
    // issue date despite "Ent", payable 4 takes the entry date despite "Emi", and receivable 19
    // takes the exit date.
    struct Caso {
        bool usarCompetencia, porCompetencia, receber;
        int tipo;
        const char *provisao;
        QDate esperada;
    } casos[] = {
        {true, true, false, 0, "Ent", comp},
        {true, false, false, 0, "Ent", ent},
        {false, false, false, 0, "Emi", emi},
        {false, false, true, 19, "Ent", sai},
        {false, false, true, 14, "Ent", emi},
        {false, false, false, 4, "Emi", ent},
    };
    for (const Caso &c : casos) {
        DatasContabeis d{c.usarCompetencia, c.porCompetencia, c.receber, c.tipo, QString::fromLatin1(c.provisao), comp, ent, sai, emi};
        EXPECT_EQ(ObterDataContabil(d), c.esperada) << c.tipo << " " << c.provisao;
    }
}

TEST(ChaveDoDocumento, CFOPsEChave)
{
    // 6917 is on the list while its neighbours 6918 and 6919 are not, so the codes cannot be
    // treated as one range. The second argument, when true, takes 6917 off it.
    EXPECT_TRUE(CFOPSemDIFAL(QStringLiteral("6917"), false));
    EXPECT_FALSE(CFOPSemDIFAL(QStringLiteral("6918"), false));
    EXPECT_FALSE(CFOPSemDIFAL(QStringLiteral("6919"), false));
    EXPECT_TRUE(CFOPSemDIFAL(QStringLiteral("6901"), false));
    EXPECT_TRUE(CFOPSemDIFAL(QStringLiteral("6934"), false));
    EXPECT_FALSE(CFOPSemDIFAL(QStringLiteral("6917"), true));
    // The list's date: 3-character codes up to the last day of 2002.
    EXPECT_EQ(TamanhoDoCFOPNaData(QDate(2002, 12, 31)), 3);
    EXPECT_EQ(TamanhoDoCFOPNaData(QDate(2003, 1, 1)), 4);

    // 43 digits, to which the check digit is added to make the 44 of a key.
    const QString base = QStringLiteral("3126031122233300018155001000012345112345678");
    const QString chave = base + database::DigitoDaChaveNFe(base);
    EXPECT_TRUE(ChaveNFeValida(chave));
    // Adding one modulo 10 always gives a different single digit, 9 becoming 0, so the length
    // stays right and only the check digit can fail.
    const QString errado = base + QString::number((chave.right(1).toInt() + 1) % 10);
    EXPECT_FALSE(ChaveNFeValida(errado));
    EXPECT_FALSE(ChaveNFeValida(chave.left(43)));
    EXPECT_EQ(SerieDaChave(QStringLiteral("1")), QStringLiteral("001"));
    EXPECT_EQ(SerieDaChave(QStringLiteral("12")), QStringLiteral("012"));
    EXPECT_EQ(SerieDaChave(QStringLiteral("890")), QStringLiteral("890"));
}

TEST(CadastroDoDocumento, ConsumidorFinalEConvenio)
{
    EXPECT_EQ(IndicadorDeConsumidorFinal(QStringLiteral("S")), QStringLiteral("0"));
    EXPECT_EQ(IndicadorDeConsumidorFinal(QStringLiteral("N")), QStringLiteral("1"));
    // A blank is treated like N, not like S.
    EXPECT_EQ(IndicadorDeConsumidorFinal(QString()), QStringLiteral("1"));
    // 10% of 250.05 is 25.005, which is rounded up to the cent.
    EXPECT_DOUBLE_EQ(DescontoDoConvenio(250.05, 10), 25.01);
    EXPECT_DOUBLE_EQ(DescontoDoConvenio(250.00, 10), 25.00);
}

// The customisations are switched off on both sides of each test, so that only the program's own
// date rules act on the editor and no setting is left for later tests.
class DatasNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        // Done before the base tear-down, mirroring the order of SetUp.
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
};

// Moving the issue date three days shifts the pending due dates, the header's too; a settled
// instalment keeps its date.
TEST_F(DatasNoEditor, DeslocarVencimentosPendentes)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    m.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
    m.fieldByName(QStringLiteral("DATAVENC")).setValue(QDate(2026, 3, 20));
    db::Dataset *v = e->Vencimentos();
    ASSERT_NE(v, nullptr);
    // The editor may or may not have opened its instalments by now, and append needs them open.
    if (!v->isActive())
        v->open();
    // P and p both count as pending and move three days; Q keeps 20 May.
    const struct {
        const char *situacao;
        QDate vencimento, esperado;
    } parcelas[] = {{"P", QDate(2026, 4, 20), QDate(2026, 4, 23)}, {"Q", QDate(2026, 5, 20), QDate(2026, 5, 20)},
                    {"p", QDate(2026, 6, 20), QDate(2026, 6, 23)}};
    for (const auto &p : parcelas) {
        v->append();
        v->fieldByName(QStringLiteral("SITPGTO")).setValue(QString::fromLatin1(p.situacao));
        v->fieldByName(QStringLiteral("DATAVENC")).setValue(p.vencimento);
        v->post();
    }
    DeslocarVencimentos(*e, 3);
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), QDate(2026, 3, 23));
    int i = 0;
    // The rows are compared by position, so they have to come back in the order in which they were
    // appended.
    for (v->first(); !v->eof(); v->next(), ++i)
        EXPECT_EQ(v->fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), parcelas[i].esperado) << i;
}

// A new payable's issue date of today gives the entry the server's date and time; another day
// gives that day at midnight.
TEST_F(DatasNoEditor, MovimentoComHoraDoServidor)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    // The rule under test is that of a new document, so the test stops if the editor did not start
    // inserting.
    ASSERT_EQ(m.state(), db::DatasetState::Insert);
    // Today is taken from the server, like the value the editor writes, so a local clock set
    // differently does not matter.
    const QDate hoje = ModuloDados->ObterDataServidor();
    // Setting the field is enough: the editor reacts to the change of DATAEMI and fills DATENT at
    // once, with no post. Yesterday comes first so that the later change to today has to replace a
    // midnight value.
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(hoje.addDays(-1));
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATENT")).asDateTime(), QDateTime(hoje.addDays(-1), QTime(0, 0)));
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(hoje);
    const QDateTime movimento = m.fieldByName(QStringLiteral("DATENT")).asDateTime();
    EXPECT_EQ(movimento.date(), hoje);
    // The server's time is read again here, a little after the editor read it, so up to two
    // minutes of difference are accepted.
    EXPECT_LE(qAbs(movimento.secsTo(ModuloDados->ObterDataHoraServidor())), 120);
}

} // namespace camposdocabecalho_teste
