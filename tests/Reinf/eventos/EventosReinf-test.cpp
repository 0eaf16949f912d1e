// The EFD-Reinf texts from a company made by the program: the header and the taxpayer's data of
// a head office, the R-1000 in its three forms, R-2010 and R-2020 per participant from the month's
// service documents, and the closing and reopening; each text byte for byte with its golden file.
#include "Reinf/BancoReinf.h"

#include "Reinf/eventos/Servicos.h"
#include "Reinf/tx2/LayoutTx2.h"

#include <QFile>

using namespace reinf;

namespace {

// A file that cannot be opened gives an empty array, so a missing golden file fails as a
// difference from the generated text and not as an error of its own.
QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compared with the golden file beside the tests; TESSELA_GRAVAR_ESPERADOS writes it anew.
void CompararComEsperado(const QStringList &linhas, const QString &nome)
{
    // The comparison is made on the encoded bytes, so line ends and character set count as much as
    // the words.
    const QByteArray gerado = TextoTx2(linhas);
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/Reinf/eventos/golden/") + nome;
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        // The file lives only inside this block: leaving it closes and flushes what was written,
        // and the comparison below then reads the whole of it back.
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << esperado.toStdString();
        f.write(gerado);
    }
    EXPECT_EQ(gerado, Ler(esperado)) << esperado.toStdString();
}

class EventosReinf : public BancoReinf {};

}

// A small invented layout, so that the rules for conditions and nested groups can be read without
// a real event. The second text of a line names its field, the third its condition and the fourth
// its group.
TEST(LayoutTx2, GruposRepetidosCondicoesEFechamentoDasLinhas)
{
    static const LinhaTx2 linhas[] = {
        {"INCLUIRX"},
        {" a_1=", "a"},
        {" b_2=1", nullptr, "!b"},
        {" b_2=2", nullptr, "b"},
        {" G_3", nullptr, nullptr, "g"},
        {"  c_4=", "c", nullptr, "g"},
        {"  H_5", nullptr, nullptr, "h"},
        {"   d_6=", "d", nullptr, "h"},
        {" SALVARG_3", nullptr, nullptr, "g"},
        {"SALVARX"},
    };
    const LayoutTx2 layout{EventoTx2::R2010, "X", linhas};
    // Field b is never set, so of the two b_2 lines the one under "!b" is written and the one
    // under "b" is dropped.
    ValoresTx2 v;
    v.Campos = {{QStringLiteral("cpfcnpjempregador"), QStringLiteral("12345678000195")}, {QStringLiteral("ambiente"), QStringLiteral("2")},
                {QStringLiteral("a"), QString::fromUtf8("ção")}};
    v.Grupos[QStringLiteral("g")] = {{{QStringLiteral("#chave"), QStringLiteral("1")}, {QStringLiteral("c"), QStringLiteral("x")}},
                                     {{QStringLiteral("#chave"), QStringLiteral("2")}, {QStringLiteral("c"), QStringLiteral("y")}}};
    // Rows of h hang on a row of g through "#pai", matched with its "#chave": p and q go under x,
    // r under y. Each row repeats its H_5 line, and SALVARG_3 closes a row of g only after the h
    // rows inside it.
    v.Grupos[QStringLiteral("h")] = {{{QStringLiteral("#pai"), QStringLiteral("1")}, {QStringLiteral("d"), QStringLiteral("p")}},
                                     {{QStringLiteral("#pai"), QStringLiteral("1")}, {QStringLiteral("d"), QStringLiteral("q")}},
                                     {{QStringLiteral("#pai"), QStringLiteral("2")}, {QStringLiteral("d"), QStringLiteral("r")}}};
    const QStringList l = LinhasTx2(layout, v);
    // The first four lines come from no entry of the layout. The transmitter's number is the
    // employer's, as v gives no other.
    EXPECT_EQ(l.join(u'|'), QString::fromUtf8("cpfcnpjtransmissor=12345678000195|cpfcnpjempregador=12345678000195|versaomanual=2.1.02|ambiente=2|"
                                              "INCLUIRX| a_1=ção| b_2=1| G_3|  c_4=x|  H_5|   d_6=p|  H_5|   d_6=q| SALVARG_3| G_3|  c_4=y|  H_5|"
                                              "   d_6=r| SALVARG_3|SALVARX"));
    const QByteArray texto = TextoTx2(l);
    EXPECT_TRUE(texto.endsWith("SALVARX\r\n")) << "the last line too ends in CR LF";
    // One byte for each accented letter, E7 and E3, where UTF-8 would have two.
    EXPECT_TRUE(texto.contains(" a_1=\xE7\xE3o\r\n")) << "Windows-1252";

    // Halves round away from zero even where the double lies just below the half: 1.005 is stored
    // as slightly less, and still gives 1,01. A tiny negative loses its sign, and thousands get no
    // separator.
    const struct {
        double Valor;
        const char *Texto;
    } valores[] = {{0, "0,00"}, {1234.5, "1234,50"}, {0.005, "0,01"}, {1.005, "1,01"}, {-0.001, "0,00"}, {1000000.2, "1000000,20"}};
    for (const auto &c : valores)
        EXPECT_EQ(ValorTx2(c.Valor), QString::fromLatin1(c.Texto)) << c.Valor;
}

TEST(RetencaoR2010, OnzePorCentoEAAliquotaEspecialSobreOExcedente)
{
    // Up to 11 % of the base is principal and the rest is additional. With 119 withheld on 1000
    // the rate is 11.9, the principal 110, the additional 9 and the special rate 0.9. Below 11 %
    // all that was withheld is principal, and a zero base gives rate 0 with no division, its 10
    // staying principal.
    const struct {
        double Base, Retido;
        double Aliquota, Principal, Especial, Adicional;
    } casos[] = {
        {1000, 150, 15, 110, 4, 40},      // services of 15 years
        {1000, 130, 13, 110, 2, 20},
        {1000, 110, 11, 110, 0, 0},       // exactly 11: what was withheld stays principal
        {1000, 35, 3.5, 35, 0, 0},
        {1000, 119, 11.9, 110, 0.9, 9},   // 20 % on 100 and 11 % on 900: the group's rate, not the average of 15,5
        {0, 10, 0, 10, 0, 0},
    };
    for (const auto &c : casos) {
        const RetencaoDoGrupo r = RetencaoR2010(c.Base, c.Retido);
        EXPECT_DOUBLE_EQ(r.Aliquota, c.Aliquota) << c.Base << " " << c.Retido;
        EXPECT_DOUBLE_EQ(r.Principal, c.Principal) << c.Base << " " << c.Retido;
        EXPECT_DOUBLE_EQ(r.AliquotaEspecial, c.Especial) << c.Base << " " << c.Retido;
        EXPECT_DOUBLE_EQ(r.Adicional, c.Adicional) << c.Base << " " << c.Retido;
    }
}

TEST_F(EventosReinf, OContribuinteEmSuasTresFormas)
{
    auto p = Parametros();
    // The parameters are fresh here, with no current validity set, so the inclusion starts at
    // 2019-01.
    const TextoDoEvento inclusao = MontarR1000(ModuloDados->Empresa, FormaR1000::Inclusao, p, false);
    ASSERT_TRUE(inclusao.Recusa.isEmpty()) << inclusao.Recusa.toStdString();
    EXPECT_EQ(inclusao.Evento, QStringLiteral("R1000"));
    EXPECT_EQ(inclusao.Cnpj, QStringLiteral("12345678000195"));
    EXPECT_TRUE(inclusao.Linhas.contains(QStringLiteral(" iniValid_13=2019-01")));
    // The date is read back out of the lines themselves, 2019-01 becoming the first of January.
    EXPECT_EQ(InicioDaValidadeEnviada(inclusao.Linhas), QDate(2019, 1, 1)) << "what was sent is what is stored";
    CompararComEsperado(inclusao.Linhas, QStringLiteral("R1000-inclusao.tx2"));

    // The same parameters go on being used: the current validity set here also holds for the
    // second alteration, which adds a new one to it.
    p.ValidadeAtual = QDate(2019, 1, 1);
    const TextoDoEvento semNova = MontarR1000(ModuloDados->Empresa, FormaR1000::Alteracao, p, true);
    EXPECT_FALSE(semNova.Linhas.join(u'|').contains(QStringLiteral("iniValid_36"))) << "no new validity, no lines 36 and 37";
    p.NovaValidade = QDate(2026, 4, 15);
    const TextoDoEvento alteracao = MontarR1000(ModuloDados->Empresa, FormaR1000::Alteracao, p, true);
    CompararComEsperado(alteracao.Linhas, QStringLiteral("R1000-alteracao.tx2"));

    // Fresh parameters again, without the validity set above for the alteration. The exclusion
    // then starts at 2019-05, not at the 2019-01 of the inclusion.
    const TextoDoEvento exclusao = MontarR1000(ModuloDados->Empresa, FormaR1000::Exclusao, Parametros(), false);
    EXPECT_EQ(exclusao.Evento, QStringLiteral("exclusaoR1000"));
    EXPECT_TRUE(exclusao.Linhas.contains(QStringLiteral(" iniValid_13=2019-05"))) << "no taxpayer row yet";
    CompararComEsperado(exclusao.Linhas, QStringLiteral("R1000-exclusao.tx2"));

    // A refusal leaves the lines empty, so nothing can be sent by mistake. Branch 99, for which no
    // taxpayer data is found either, gets the same text as 04, which exists but lacks the contact.
    const struct {
        const char *Filial;
        const char *Recusa;
    } recusas[] = {{"", "Matriz deve ser informada"},
                   {"04", "Contato responsável pelo EFD-Reinf deve ser informado na tabela Filial"},
                   {"99", "Contato responsável pelo EFD-Reinf deve ser informado na tabela Filial"}};
    for (const auto &r : recusas) {
        const TextoDoEvento t = MontarR1000(ModuloDados->Empresa, FormaR1000::Inclusao, Parametros(QString::fromLatin1(r.Filial)), false);
        EXPECT_EQ(t.Recusa, QString::fromUtf8(r.Recusa)) << r.Filial;
        EXPECT_TRUE(t.Linhas.isEmpty()) << r.Filial;
    }
}

TEST_F(EventosReinf, DadosDoContribuinteDaMatriz)
{
    // The result is empty when the branch is not found, as the last check with 99 shows, so it
    // must be tested before it is read.
    const auto d = DadosDoContribuinte(ModuloDados->Empresa, Parametros());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->value(QStringLiteral("tpAmb")), QStringLiteral("2")) << "a branch without environment";
    // The first eight digits of the CNPJ 12345678000195, without branch and check digits.
    EXPECT_EQ(d->value(QStringLiteral("nrInsc")), QStringLiteral("12345678"));
    EXPECT_EQ(d->value(QStringLiteral("perApur")), QStringLiteral("2026-03"));
    EXPECT_EQ(d->value(QStringLiteral("responsavel")), QStringLiteral("901"));
    const auto semRaiz = DadosDoContribuinte(ModuloDados->Empresa, Parametros(QStringLiteral("04")));
    ASSERT_TRUE(semRaiz);
    EXPECT_EQ(semRaiz->value(QStringLiteral("cpfcnpjempregador")), QStringLiteral("12345678000357")) << "the company's root";
    // Branch 04 has an environment of its own, so the 2 given to a branch without one does not
    // apply.
    EXPECT_EQ(semRaiz->value(QStringLiteral("tpAmb")), QStringLiteral("1"));
    EXPECT_FALSE(DadosDoContribuinte(ModuloDados->Empresa, Parametros(QStringLiteral("99"))));
}

TEST_F(EventosReinf, ServicosTomadosPorPrestador)
{
    const auto dados = DadosDoContribuinte(ModuloDados->Empresa, Parametros());
    ASSERT_TRUE(dados);
    // The last argument is an apuração's number: its month chooses the documents. The size is
    // asserted before the indexing below, which would otherwise run past the end.
    const auto prestadores = ParticipantesDosServicos(ModuloDados->Empresa, LadoDosServicos::Tomados, 1);
    ASSERT_EQ(prestadores.size(), 2u);
    EXPECT_EQ(prestadores[0].Inscricao, QStringLiteral("11111111000191"));
    ASSERT_EQ(prestadores[0].Notas.size(), 2u) << "April, another CNPJ root and a purchase are left out";
    EXPECT_EQ(prestadores[0].Notas[0].Servicos.size(), 2u) << "two service types, one invoice";
    EXPECT_EQ(prestadores[1].IndicadorCPRB, QStringLiteral("1"));
    // The first invoice has two service lines, so adding its total once per line would overshoot
    // 2500. The principal is 11 % of the base: 2300 gives 253.
    const TotaisDoParticipante t = TotaisDosServicos(LadoDosServicos::Tomados, prestadores[0]);
    EXPECT_DOUBLE_EQ(t.Bruto, 2500) << "each document's total once";
    EXPECT_DOUBLE_EQ(t.Base, 2300);
    EXPECT_DOUBLE_EQ(t.Principal, 253);
    EXPECT_DOUBLE_EQ(t.Adicional, 40);

    // An empty receipt asks for an original event; the second provider below passes one and gets a
    // rectification.
    const QStringList r2010 = MontarEventoDeServicos(LadoDosServicos::Tomados, *dados, prestadores[0], QString());
    // Joined with a bar, so that one search can check several lines in a row, order included.
    const QString texto = r2010.join(u'|');
    EXPECT_EQ(texto.count(QStringLiteral("INCLUIRNFS_28")), 2);
    // Two service types on the first invoice and one on the second.
    EXPECT_EQ(texto.count(QStringLiteral("INCLUIRINFOTPSERV_34")), 3);
    // Amounts that do not apply are written as empty lines, not left out. The 1000,00 under
    // services of 15 years goes with a withholding of 15 %, of which 110,00 is principal.
    EXPECT_TRUE(texto.contains(QStringLiteral("   vlrRetencao_41=110,00|   vlrRetSub_42=|   vlrNRetPrinc_43=|   vlrServicos15_44=1000,00|")));
    EXPECT_TRUE(texto.contains(QStringLiteral("  serie_29=0|"))) << "a document without series";
    CompararComEsperado(r2010, QStringLiteral("R2010.tx2"));

    const QStringList retificacao = MontarEventoDeServicos(LadoDosServicos::Tomados, *dados, prestadores[1], QStringLiteral("1.2.0000000000000000001"));
    // Positions 5 and 6 come after the four header lines and the opening line of the event.
    // Indicator 2 goes with the receipt of the event being rectified.
    EXPECT_EQ(retificacao.mid(5, 2), (QStringList{QStringLiteral(" indRetif_4=2"), QStringLiteral(" nrRecibo_5=1.2.0000000000000000001")}));
    EXPECT_TRUE(retificacao.contains(QStringLiteral("   vlrAdicional_47=9,00"))) << "an excess of 0,9 points";
    EXPECT_TRUE(retificacao.contains(QStringLiteral("   vlrServicos15_44=")));
    CompararComEsperado(retificacao, QStringLiteral("R2010-retificacao.tx2"));

    EXPECT_TRUE(ParticipantesDosServicos(ModuloDados->Empresa, LadoDosServicos::Tomados, 2).empty()) << "February: only its own apuração's month";
}

TEST_F(EventosReinf, ServicosPrestadosPorTomador)
{
    const auto dados = DadosDoContribuinte(ModuloDados->Empresa, Parametros());
    ASSERT_TRUE(dados);
    const auto tomadores = ParticipantesDosServicos(ModuloDados->Empresa, LadoDosServicos::Prestados, 1);
    ASSERT_EQ(tomadores.size(), 2u);
    // This taker has an eleven-digit CPF, which is why its inscription type is 2 in the text
    // checked below.
    EXPECT_EQ(tomadores[0].Inscricao, QStringLiteral("12345678909")) << "in the order of their inscription";
    const QStringList pessoa = MontarEventoDeServicos(LadoDosServicos::Prestados, *dados, tomadores[0], QString());
    EXPECT_TRUE(pessoa.contains(QStringLiteral(" tpInscTomador_18=2"))) << "a taker by CPF";
    EXPECT_TRUE(pessoa.contains(QStringLiteral("  vlrBruto_32=700,00")));
    CompararComEsperado(MontarEventoDeServicos(LadoDosServicos::Prestados, *dados, tomadores[1], QString()), QStringLiteral("R2020.tx2"));
}

TEST_F(EventosReinf, FechamentoEReabertura)
{
    // Status 4 counts as movement, "S". Status 1 or none gives "N" and a question, while 2 and 3,
    // sent but without a success, refuse the closing and leave no lines.
    const struct {
        const char *R2010, *R2020;
        const char *Tomados, *Prestados;
        bool Pergunta, Recusa;
    } casos[] = {
        {"4", "4", "S", "S", false, false}, {"4", "1", "S", "N", true, false}, {"", "", "N", "N", true, false},
        {"3", "4", "", "", false, true},    {"4", "2", "", "", false, true},
    };
    for (const auto &c : casos) {
        const MovimentoDoFechamento m{QString::fromLatin1(c.R2010), QString::fromLatin1(c.R2020)};
        // The question has a text in the refused cases too, so it cannot tell alone whether the
        // closing may go on; the refusal does that.
        EXPECT_EQ(!PerguntaDoFechamento(m).isEmpty(), c.Pergunta || c.Recusa) << c.R2010 << c.R2020;
        // The event is built even when there is something to ask, so the question has to be put by
        // the caller.
        const TextoDoEvento t = MontarR2099(ModuloDados->Empresa, Parametros(), m);
        EXPECT_EQ(!t.Recusa.isEmpty(), c.Recusa) << c.R2010 << c.R2020;
        if (c.Recusa) {
            EXPECT_TRUE(t.Linhas.isEmpty());
            continue;
        }
        EXPECT_TRUE(t.Linhas.contains(QStringLiteral(" evtServTm_17=") + QLatin1String(c.Tomados)));
        EXPECT_TRUE(t.Linhas.contains(QStringLiteral(" evtServPr_18=") + QLatin1String(c.Prestados)));
    }
    EXPECT_EQ(PerguntaDoFechamento({QStringLiteral("4"), QStringLiteral("1")}),
              QString::fromUtf8("O registro R-2020 referente aos serviços prestados não foi gerado.\nDeseja fechar este período de apuração mesmo assim?"));
    CompararComEsperado(MontarR2099(ModuloDados->Empresa, Parametros(), {QStringLiteral("4"), QStringLiteral("1")}).Linhas,
                        QStringLiteral("R2099.tx2"));
    // The empty movement alone would only raise a question, so the refusal comes from the head
    // office, which has no person responsible. The reopening of the same head office is still
    // written.
    EXPECT_EQ(MontarR2099(ModuloDados->Empresa, Parametros(QStringLiteral("02")), {}).Recusa,
              QString::fromUtf8("Responsável pelas informações do EFD-Reinf deve ser informado na tabela Filial"));
    CompararComEsperado(MontarR2098(ModuloDados->Empresa, Parametros(QStringLiteral("02"))).Linhas, QStringLiteral("R2098.tx2"));
}

TEST_F(EventosReinf, FechamentoEReaberturaDaSerie4000)
{
    // One function makes both events, told apart by Fechamento. The status of R-4020 matters only
    // to the closing: 3 refuses it, yet lets the reopening through.
    const struct {
        const char *R4020;
        bool Fechamento, Pergunta, Recusa;
        const char *Filial;
    } casos[] = {
        {"4", true, false, false, "01"}, {"", true, true, false, "01"},  {"1", true, true, false, "01"},
        {"3", true, false, true, "01"},  {"2", true, false, true, "01"}, {"3", false, false, false, "01"},
        {"4", true, false, true, "02"},  // no person responsible
        {"", false, false, false, "02"}, // the reopening needs none
    };
    for (const auto &c : casos) {
        const QString r4020 = QString::fromLatin1(c.R4020);
        const TextoDoEvento t = MontarR4099(ModuloDados->Empresa, Parametros(QString::fromLatin1(c.Filial)), c.Fechamento, r4020);
        EXPECT_EQ(!t.Recusa.isEmpty(), c.Recusa) << c.R4020 << c.Fechamento << c.Filial << t.Recusa.toStdString();
        if (c.Fechamento && !c.Recusa)
            EXPECT_EQ(!PerguntaDoFechamentoR4000(r4020).isEmpty(), c.Pergunta) << c.R4020;
        // The event is named even when it is refused, so its name is no sign of success.
        EXPECT_EQ(t.Evento, c.Fechamento ? QStringLiteral("R4099Fecha") : QStringLiteral("R4099Reabre"));
    }
    const TextoDoEvento fecha = MontarR4099(ModuloDados->Empresa, Parametros(), true, QStringLiteral("4"));
    const TextoDoEvento reabre = MontarR4099(ModuloDados->Empresa, Parametros(), false, QStringLiteral("4"));
    // Equal lengths first, since the next check leaves out the last two lines of each text and
    // compares the rest.
    ASSERT_EQ(fecha.Linhas.size(), reabre.Linhas.size());
    EXPECT_EQ(fecha.Linhas.mid(0, fecha.Linhas.size() - 2), reabre.Linhas.mid(0, reabre.Linhas.size() - 2)) << "only the indicator differs";
    CompararComEsperado(fecha.Linhas, QStringLiteral("R4099-fechamento.tx2"));
    CompararComEsperado(reabre.Linhas, QStringLiteral("R4099-reabertura.tx2"));
    CompararComEsperado(MontarR4099(ModuloDados->Empresa, Parametros(QStringLiteral("02")), false, QString()).Linhas,
                        QStringLiteral("R4099-reabertura-sem-responsavel.tx2"));
}
