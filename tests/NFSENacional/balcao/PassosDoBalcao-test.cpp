// The national desk without widgets: the statuses' texts, the controls per status (with those
// kept from the previous row), and what sending, cancelling and querying make of the answers.
#include "NFSENacional/balcao/PassosDoBalcao.h"

#include <gtest/gtest.h>
#include <vector>

using namespace nfsenacional;

namespace {

// Builds an answer as the service layer would hand it over. Enviado is derived from the status, so
// the no-answer status alone gives an answer marked as not sent.
RetornoNFSe Resposta(const char *status, qint64 numero = 0, const char *codigo = "", const char *chave = "")
{
    RetornoNFSe r;
    r.status = QString::fromLatin1(status);
    r.Enviado = r.status != status::SemResposta;
    r.nNFSe = numero;
    r.codigo = QString::fromLatin1(codigo);
    r.ChaveAcesso = QString::fromLatin1(chave);
    // The first character is tested, so the default "" leaves the three texts empty. With a code
    // the texts are fixed, and the message says HTTP 400 even when the status passed is "404"; the
    // query test below expects exactly that.
    if (*codigo) {
        r.mensagem = QStringLiteral("A Sefin Nacional recusou o pedido (HTTP 400)");
        r.descricao = QStringLiteral("Descrição");
        r.complemento = QStringLiteral("Complemento");
    }
    return r;
}

} // namespace

TEST(BalcaoNFSeNacional, SituacoesDosStatus)
{
    // Eight is also the number of distinct non-empty texts in the cases below, since "" and "0"
    // share one.
    EXPECT_EQ(SituacoesNFSeNacional().size(), 8u);
    // "5", "8" and the unknown "X" must give an empty text, not a neighbour's text or an error.
    const std::pair<const char *, const char *> casos[] = {
        {"", "DPS não gerado"},       {"0", "DPS não gerado"}, {"1", "DPS gerado"},     {"2", "XML assinado"},
        {"3", "XML validado"},        {"4", "RPS em processamento"}, {"5", ""},          {"6", "NFSe gerada"},
        {"7", "NFSe cancelada"},      {"8", ""},               {"9", "Erro de processamento"}, {"X", ""}};
    for (const auto &[status, texto] : casos)
        EXPECT_EQ(SituacaoDoStatus(QString::fromLatin1(status)), QString::fromUtf8(texto)) << status;
}

TEST(BalcaoNFSeNacional, ControlesPorStatusMantendoOsDaLinhaAnterior)
{
    // Gerar Enviar Consultar Cancelar DANFSe Conferir Visualizar; '-' keeps the previous row's
    const std::pair<const char *, const char *> casos[] = {
        {"0", "1000000"}, {"1", "1100011"}, {"2", "1-00001"}, {"3", "1-00001"}, {"6", "0011101"},
        {"7", "0010101"}, {"9", "10-0001"}, {"4", "00---01"}, {"5", "00---01"}, {"8", "00---01"}};
    // Both previous states are needed: with one alone, a control that is kept could not be told
    // from one that is fixed at that same value.
    for (bool anterior : {false, true}) {
        EstadoDosControles antes{};
        antes.fill(anterior);
        for (const auto &[status, esperado] : casos) {
            const EstadoDosControles c = ControlesDoStatus(QString::fromLatin1(status), antes);
            for (int i = 0; i < kControles; ++i) {
                const char e = esperado[i];
                // For '-' the expected value is the previous state; otherwise it is whether the
                // character is '1'. With status "9" and a previous row all on, Consultar stays on
                // while Enviar goes off.
                EXPECT_EQ(c[size_t(i)], e == '-' ? anterior : e == '1') << "status " << status << ", controle " << i;
            }
        }
    }
}

TEST(BalcaoNFSeNacional, EnvioComAsRespostasEAsConsultasDepoisDeE0014)
{
    const QString id = QStringLiteral("DPS310620021122233300018100001000000000000123");
    // The same fifty ones appear as the key in the E0014 cases, which ties the second lookup to
    // the answer of the first.
    const QString chave(50, u'1');
    // Envio is the answer to the sending itself; Dps and NFSe are what the two lookups return if
    // they are made. Consultas says how many must be made, so an answer left as {} belongs to a
    // lookup that is not expected.
    struct Caso {
        const char *Nome;
        RetornoNFSe Envio, Dps, NFSe;
        AcaoDoEnvio Acao;
        int Consultas;
        qint64 Numero;
        const char *Linha1, *Linha3;
    } casos[] = {
        {"aceita", Resposta("201", 42), {}, {}, AcaoDoEnvio::RegistrarEmissao, 0, 42, "NFSe número 42 foi gerada com sucesso", ""},
        {"E0014 encontrada", Resposta("400", 0, "E0014"), Resposta("200", 0, "", "11111111111111111111111111111111111111111111111111"),
         Resposta("200", 43), AcaoDoEnvio::RegistrarEmissao, 2, 43, "Ocorreu um problema ao tentar enviar este DPS",
         "NFSe número 43 já havia sido gerada e os dados foram atualizados"},
        {"E0014 sem DPS", Resposta("400", 0, "E0014"), Resposta("404"), {}, AcaoDoEnvio::Manter, 1, 0,
         "Ocorreu um problema ao tentar enviar este DPS", "E0014 - Descrição - Complemento"},
        {"E0014 sem NFSe", Resposta("400", 0, "E0014"), Resposta("200", 0, "", "11111111111111111111111111111111111111111111111111"),
         Resposta("0"), AcaoDoEnvio::Manter, 2, 0, "Ocorreu um problema ao tentar enviar este DPS", "E0014 - Descrição - Complemento"},
        {"recusada", Resposta("400", 0, "E0312"), {}, {}, AcaoDoEnvio::Recusar, 0, 0, "Ocorreu um problema ao tentar enviar este DPS",
         "E0312 - Descrição - Complemento"},
        {"sem resposta", Resposta("0"), {}, {}, AcaoDoEnvio::Manter, 0, 0, "Ocorreu um problema ao tentar enviar este DPS", ""},
    };
    // The cases are taken by non-const reference because the no-answer one gets its message here.
    for (auto &c : casos) {
        // Resposta fills the message when there is a code, and a missing answer has none. Without
        // this text the check of Linha2 would compare two empty strings.
        if (c.Envio.status == status::SemResposta)
            c.Envio.mensagem = QStringLiteral("Sem resposta de 127.0.0.1: tempo esgotado");
        // Both callbacks write to the same vector, so the order of the lookups is checked along
        // with their number.
        std::vector<QString> consultas;
        const DecisaoDoEnvio d = DecidirEnvio(
            c.Envio, id,
            [&](const QString &x) {
                consultas.push_back(x);
                return c.Dps;
            },
            [&](const QString &x) {
                consultas.push_back(x);
                return c.NFSe;
            });
        EXPECT_EQ(d.Acao, c.Acao) << c.Nome;
        EXPECT_EQ(int(consultas.size()), c.Consultas) << c.Nome;
        // The first lookup goes by the DPS id, and the second by the access key which that first
        // answer brought.
        if (c.Consultas >= 1)
            EXPECT_EQ(consultas[0], id) << c.Nome;
        if (c.Consultas == 2)
            EXPECT_EQ(consultas[1], chave) << c.Nome;
        EXPECT_EQ(d.Linhas.Linha1, QString::fromUtf8(c.Linha1)) << c.Nome;
        EXPECT_EQ(d.Linhas.Linha3, QString::fromUtf8(c.Linha3)) << c.Nome;
        // Linha2 keeps the message of the original sending even when the E0014 lookups end well:
        // "E0014 encontrada" registers note 43 and still shows the refusal here. A "201" leaves it
        // empty.
        EXPECT_EQ(d.Linhas.Linha2, c.Envio.status == u"201" ? QString() : c.Envio.mensagem) << c.Nome;
        // After E0014 the number has to come from the last lookup (43), as the refused sending
        // carries 0.
        if (d.Acao == AcaoDoEnvio::RegistrarEmissao)
            EXPECT_EQ(d.Retorno.nNFSe, c.Numero) << c.Nome;
        // The reason joins message, code, description and complement with " - ", while Linha3
        // leaves the message out.
        if (d.Acao == AcaoDoEnvio::Recusar)
            EXPECT_EQ(d.Motivo, QStringLiteral("A Sefin Nacional recusou o pedido (HTTP 400) - E0312 - Descrição - Complemento")) << c.Nome;
    }
    // a long refusal is cut to the column
    RetornoNFSe longa = Resposta("400", 0, "E0312");
    // The complement alone has 400 characters. Empty callbacks will do for this call, because
    // E0312 leads to no lookup.
    longa.complemento = QString(400, u'x');
    EXPECT_EQ(DecidirEnvio(longa, id, {}, {}).Motivo.size(), kLarguraMotivo);
}

TEST(BalcaoNFSeNacional, CancelamentoPelasRespostas)
{
    const QString motivo = QString::fromUtf8("1 - Erro na emissão"), justificativa = QStringLiteral("Valor do serviço errado");
    // The stored text has no space after "Motivo:" but has one after "Justificativa:"; the
    // comparison is exact.
    const QString texto = QStringLiteral("Motivo:1 - Erro na emissão - Justificativa: Valor do serviço errado");
    // The Resposta field holds the city-independent input of the case, and the initializers below
    // call the function of the same name to fill it.
    struct Caso {
        const char *Nome;
        RetornoNFSe Resposta;
        AcaoDoCancelamento Acao;
        QString Justificativa, Linha1, Linha2;
    } casos[] = {
        {"aceito", Resposta("201"), AcaoDoCancelamento::Cancelar, texto, QStringLiteral("Cancelamento da NFSe realizada com sucesso"), {}},
        {"já cancelada", Resposta("400", 0, "E0840"), AcaoDoCancelamento::CancelarSemXmlNemData,
         QStringLiteral("Cancelamento feito via Consulta: xml e data não atualizados. ") + texto,
         QStringLiteral("Ocorreu um erro ao tentar cancelar esta NFSe"),
         QStringLiteral("NFSe já se encontrava cancelada e alguns dados foram atualizados")},
        {"recusado", Resposta("400", 0, "E0205"), AcaoDoCancelamento::Nada, {}, QStringLiteral("Ocorreu um erro ao tentar cancelar esta NFSe"),
         QStringLiteral("E0205 - Descrição - Complemento")},
    };
    for (const auto &c : casos) {
        const DecisaoDoCancelamento d = DecidirCancelamento(c.Resposta, motivo, justificativa);
        EXPECT_EQ(d.Acao, c.Acao) << c.Nome;
        EXPECT_EQ(d.Justificativa, c.Justificativa) << c.Nome;
        // Both ways of cancelling, with or without XML and date, give the same reason; a refusal
        // leaves it empty, so nothing is there to store.
        EXPECT_EQ(d.Motivo, c.Acao == AcaoDoCancelamento::Nada ? QString() : QStringLiteral("Nota Fiscal cancelada com sucesso")) << c.Nome;
        EXPECT_EQ(d.Linhas.Linha1, c.Linha1) << c.Nome;
        EXPECT_EQ(d.Linhas.Linha2, c.Linha2) << c.Nome;
    }
    RetornoNFSe semResposta = Resposta("0");
    semResposta.mensagem = QStringLiteral("Sem resposta");
    // With no code to show, Linha2 falls back to the message of the answer instead of the "code -
    // description - complement" text.
    const DecisaoDoCancelamento d = DecidirCancelamento(semResposta, motivo, QString(300, u'j'));
    EXPECT_EQ(d.Acao, AcaoDoCancelamento::Nada);
    EXPECT_EQ(d.Linhas.Linha2, QStringLiteral("Sem resposta"));
    // The same 300 characters, now accepted, become longer still with the reason in front, and the
    // result must fill the column's width exactly.
    EXPECT_EQ(DecidirCancelamento(Resposta("201"), motivo, QString(300, u'j')).Justificativa.size(), kLarguraJustificativa);
}

TEST(BalcaoNFSeNacional, ConsultaSoInforma)
{
    const QString chave(50, u'2');
    int chamadas = 0;
    auto cancelamento = [&](const char *status) {
        // The status is captured by copy because it is a parameter of the outer lambda and is gone
        // by the time the callback runs; the counter and the key belong to the test and outlive
        // it.
        return [&, status](const QString &c) {
            ++chamadas;
            EXPECT_EQ(c, chave);
            return Resposta(status);
        };
    };
    RetornoNFSe achada = Resposta("200", 77);
    achada.ChaveAcesso = chave;
    // A "200" from the cancellation lookup means that a cancellation exists, hence CANCELADA; the
    // "404" further down means there is none, and the note is still found.
    DecisaoDaConsulta d = DecidirConsulta(achada, cancelamento("200"));
    EXPECT_TRUE(d.Encontrada);
    EXPECT_EQ(d.Linhas.Linha1, QStringLiteral("Consulta NFSe realizada com sucesso"));
    EXPECT_EQ(d.Linhas.Linha3, QStringLiteral("Nota Fiscal número 77 encontra-se CANCELADA no Ambiente de Dados Nacional"));
    d = DecidirConsulta(achada, cancelamento("404"));
    EXPECT_EQ(d.Linhas.Linha3, QStringLiteral("Nota Fiscal número 77 encontra-se no Ambiente de Dados Nacional"));
    EXPECT_EQ(chamadas, 2);
    d = DecidirConsulta(Resposta("404", 0, "E1001"), cancelamento("200"));
    EXPECT_FALSE(d.Encontrada);
    // The counter stays at 2: a note that was not found must not lead to the cancellation lookup,
    // although this callback would have answered "200".
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(d.Linhas.Linha1, QStringLiteral("Ocorreu um erro ao consultar esta Nota Fiscal"));
    EXPECT_EQ(d.Linhas.Linha2, QStringLiteral("A Sefin Nacional recusou o pedido (HTTP 400)"));
    EXPECT_EQ(d.Linhas.Linha3, QStringLiteral("E1001 - Descrição - Complemento"));
}
