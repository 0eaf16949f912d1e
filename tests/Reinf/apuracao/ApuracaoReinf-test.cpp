// The apuração without widgets: one per head office and month, its number, its move, the
// refusals of its deletion, and the status texts and buttons as tables.
#include "Reinf/BancoReinf.h"

#include "Reinf/apuracao/Apuracao.h"
#include "Reinf/transmissao/Transmissao.h"
#include "database/procedures/Numeracao.h"

using namespace reinf;

namespace {
class ApuracaoReinfBanco : public BancoReinf {
protected:
    void SetUp() override
    {
        // Registered ahead of the base SetUp, so the numbering procedures are in place before the
        // base fixture does anything with its database.
        database::RegistrarProcedimentosDeNumeracao();
        BancoReinf::SetUp();
    }
};
}

// Leans on two apurações the base fixture leaves behind: number 1 holds March 2026 for head office
// 01, and number 2 is a second one of the same head office.
TEST_F(ApuracaoReinfBanco, UmaApuracaoPorMatrizEMes)
{
    // A number that was typed comes back as given, whether or not such an apuração exists; the
    // empty string on the next call asks for a fresh one.
    EXPECT_EQ(NumeroDaApuracao(ModuloDados->Empresa, QStringLiteral("57")), 57);
    const qint64 proximo = NumeroDaApuracao(ModuloDados->Empresa, QString());
    EXPECT_GT(proximo, 2) << "the numbers in use are passed over";
    // CriarApuracao answers with the text of its refusal, so an empty string means the row was
    // written.
    EXPECT_EQ(CriarApuracao(ModuloDados->Empresa, proximo, QStringLiteral("01"), QDate(2026, 4, 17)), QString());
    EXPECT_EQ(Coluna("perApur", int(proximo)).left(10), QStringLiteral("01/04/2026")) << "kept as the month's first day";
    EXPECT_EQ(Coluna("tpAmb", int(proximo)), QStringLiteral("2"));
    // Day 20 is not the stored day, yet it is refused: the clash is looked for by month. The
    // number 60 is free, so only head office and month can cause the refusal, which names the
    // holder, 1.
    EXPECT_EQ(CriarApuracao(ModuloDados->Empresa, 60, QStringLiteral("01"), QDate(2026, 3, 20)),
              QString::fromUtf8("A matriz 01 já tem a apuração 1 do período 03/2026"));
    EXPECT_EQ(CriarApuracao(ModuloDados->Empresa, 61, QString(), QDate(2026, 5, 1)), QStringLiteral("Matriz deve ser informada"));
    EXPECT_EQ(CriarApuracao(ModuloDados->Empresa, 62, QStringLiteral("02"), QDate(2026, 3, 20)), QString()) << "another head office";
    // the unique key holds even past the check
    EXPECT_ANY_THROW(ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into [Reinf_Apurações] (Interno, perApur, FILIAL) values (63, '2026-03-01 00:00:00', '01')")));

    // The same value read here serves both moves: the refused one to March writes nothing, then
    // January is free and 9 January is stored as the first.
    auto a = LerApuracao(ModuloDados->Empresa, 2);
    ASSERT_TRUE(a);
    EXPECT_EQ(MudarApuracao(ModuloDados->Empresa, *a, QStringLiteral("01"), QDate(2026, 3, 1)),
              QString::fromUtf8("A matriz 01 já tem a apuração 1 do período 03/2026"));
    EXPECT_EQ(MudarApuracao(ModuloDados->Empresa, *a, QStringLiteral("01"), QDate(2026, 1, 9)), QString());
    EXPECT_EQ(Coluna("perApur", 2).left(10), QStringLiteral("01/01/2026"));
}

TEST_F(ApuracaoReinfBanco, AExclusaoSoDeQuemNadaEnviou)
{
    // Status "1" still lets the apuração be deleted, while 2, 3 and 4 refuse it, naming the series
    // of the event concerned. The first case sets no column at all.
    const struct {
        const char *Coluna, *Valor;
        const char *Recusa;
    } casos[] = {
        {nullptr, nullptr, nullptr},
        {"R2010_status", "1", nullptr},
        {"R2010_status", "4", "R-2000"},
        {"R2020_status", "3", "R-2000"},
        {"R2099_status", "2", "R-2000"},
        {"R4020_status", "4", "R-4000"},
    };
    for (const auto &c : casos) {
        ApuracaoReinf a;
        a.Interno = 1;
        if (c.Coluna)
            a.Colunas[QString::fromLatin1(c.Coluna)] = QString::fromLatin1(c.Valor);
        // The series status stays "0" in each case, so a refusal can only come from the event's
        // own column.
        a.Status = QStringLiteral("0");
        const QString recusa = RecusaDaExclusao(a);
        if (c.Recusa)
            EXPECT_TRUE(recusa.contains(QString::fromLatin1(c.Recusa))) << c.Coluna << recusa.toStdString();
        else
            EXPECT_TRUE(recusa.isEmpty()) << (c.Coluna ? c.Coluna : "-") << recusa.toStdString();
    }
    // The same provider in two months: row 1 belongs to March, the month of apuração 1, and row 2
    // to February, so deleting apuração 1 must take only the first.
    ModuloDados->Empresa.execute(QStringLiteral("insert into Reinf_R2010 (Interno, perApur, cnpjPrestador, status) values "
                                                "(1, '2026-03-01 00:00:00', '11111111000191', '1'), (2, '2026-02-01 00:00:00', '11111111000191', '1')"));
    ExcluirApuracao(ModuloDados->Empresa, 1);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações]")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select Interno from Reinf_R2010")), QStringLiteral("2")) << "only its own rows";
}

TEST(StatusReinf, RotulosEBotoesComoTabela)
{
    const struct {
        const char *Rotulo, *Status, *Serie, *Texto;
    } casos[] = {
        {"R-2010:", "", "", "Não enviado"},
        {"R-2010:", "x", "", "Não enviado"},
        {"R-2010:", "2", "", "Enviado - aguardando retorno"},
        {"R-2020:", "3", "", "Enviado - retorno com erro"},
        {"R-4020:", "4", "", "Enviado - retorno com sucesso"},
        {"R-2010:", "7", "", ""},
        {"R-2099:", "1", "0", "Período aberto"},
        {"R-2099:", "4", "2", "Enviado - retorno com sucesso"},
        {"R-2099:", "4", "0", "Período aberto"},  // reopened since
        {"R-4099:", "4", "2", "Enviado - retorno com sucesso"},
        {"R-4099:", "4", "1", "Período aberto"},
    };
    // The cases below name five labels; a sixth one added to the list fails here until it gets
    // cases too.
    ASSERT_EQ(RotulosDeStatus().size(), 5u);
    for (const auto &c : casos) {
        const RotuloDeStatus *r = nullptr;
        for (const auto &x : RotulosDeStatus())
            if (qstrcmp(x.Rotulo, c.Rotulo) == 0)
                r = &x;
        ASSERT_TRUE(r) << c.Rotulo;
        // The status goes in under the label's own column, and the series only for a label that
        // has one. So R-2099 with status 4 reads as success while the series is 2, and as open
        // once it is 0.
        QHash<QString, QString> colunas{{QString::fromLatin1(r->Coluna), QString::fromLatin1(c.Status)}};
        if (r->Serie)
            colunas[QString::fromLatin1(r->Serie)] = QString::fromLatin1(c.Serie);
        EXPECT_EQ(TextoDoStatus(*r, colunas), QString::fromUtf8(c.Texto)) << c.Rotulo << c.Status;
    }
    const struct {
        const char *Status;
        bool Mudam, Eventos, Reabertura;
    } botoes[] = {{"", true, true, false}, {"0", true, true, false}, {"1", true, true, false}, {"2", true, false, true}, {"5", false, false, false}};
    // Only a closed series, "2", offers the reopening, and it takes the events away in exchange;
    // "5" turns all three off.
    for (const auto &b : botoes) {
        const BotoesDaSerie s = BotoesPelaSerie(QString::fromLatin1(b.Status));
        EXPECT_EQ(s.Mudam, b.Mudam) << b.Status;
        EXPECT_EQ(s.Eventos, b.Eventos) << b.Status;
        EXPECT_EQ(s.Reabertura, b.Reabertura) << b.Status;
    }
}
