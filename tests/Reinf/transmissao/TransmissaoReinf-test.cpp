// The send and the follow-up of EFD-Reinf batches against a stub service on 127.0.0.1: the token
// and its secret, the replies filed under the event that was sent, the states stored on the
// apuração and per participant, the capped wait, and the restricted environment's clean-up.
#include "Reinf/BancoReinf.h"
#include "Reinf/transmissao/ServicoFalso.h"

#include "Reinf/transmissao/RespostaReinf.h"
#include "Reinf/transmissao/Transmissao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <thread>

using namespace reinf;

namespace {

// Five queries at most, a pause that returns at once and no cancellation callback, so a test
// reaches the cap without real waiting.
const EsperaDoLote kSemEspera{5, [](int) {}, nullptr};

class TransmissaoReinf : public BancoReinf {
protected:
    // A return from the base SetUp does not stop this one, so a skip or a fatal failure has to be
    // checked here before the members of the base are used. In that case transporte stays null.
    void SetUp() override
    {
        BancoReinf::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The key file has to be set before CifrarSegredo runs, because the transport deciphers
        // the password later under the same setting.
        DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("chave")));
        transporte = std::make_unique<TransporteReinfHttps>(servico.Servico(CifrarSegredo(QStringLiteral("s3nha-do-servico"))));
    }
    void TearDown() override
    {
        // The key file is a setting made through a free function, not a member of the fixture, so
        // it would outlast this test if it were not undone here.
        DefinirArquivoDaChaveDeSegredos(QString());
        BancoReinf::TearDown();
    }
    TextoDoEvento Fechamento()
    {
        return MontarR2099(ModuloDados->Empresa, Parametros(), {QStringLiteral("4"), QStringLiteral("4")});
    }

    // Declared before transporte, so it is destroyed after it: the client goes away while the
    // server it talks to still exists.
    ServicoFalso servico;
    std::unique_ptr<TransporteReinfHttps> transporte;
};

}

TEST(RespostaReinf, OsCaminhosLidosDasRespostas)
{
    EXPECT_EQ(CaminhosDaResposta().size(), 16u) << "the fifteen of the send and the query, and the closing query's message";
    // A refused event is used because it has no receipt and does have occurrences, so one reply
    // covers both a missing field and a nested list.
    const QJsonValue v = LerResposta(Processado(EventoRecusado("ev-1")));
    const QJsonValue evento = ListaDoCaminho(v, caminho::Eventos).at(0);
    // The text of a path follows the kind of value found: a string comes as it is, the number 2 as
    // "2", an object or a list as compact JSON, and a missing path as empty text. The stub writes
    // a space after the comma in the occurrences, and the expected text has none, which shows that
    // the list is serialised again and not cut out of the reply.
    const struct {
        QJsonValue Raiz;
        const char *Caminho;
        const char *Texto;
    } casos[] = {
        {v, caminho::MensagemDaConsulta, "Processado"},
        {v, caminho::CodigoDaConsulta, "2"},
        {v, caminho::IdDoLote, ""},
        {v, "data.status_envio", "{\"codigo\":50,\"mensagem\":\"Lote recebido\"}"},
        {evento, caminho::Id, "ev-1"},
        {evento, caminho::TipoDoEvento, "R-2010"},
        {evento, caminho::Recibo, ""},
        // compact, and the accents as they are
        {evento, caminho::Ocorrencias, "[{\"codigo\":\"MS0030\",\"descricao\":\"A estrutura do arquivo não obedece ao leiaute\"}]"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoDoCaminho(c.Raiz, c.Caminho), QString::fromUtf8(c.Texto)) << c.Caminho;
    EXPECT_EQ(NumeroDoCaminho(evento, caminho::CodigoDoEvento), 1);
    // A missing path reads as 0, which is also the code of an accepted event, so the number alone
    // does not prove that the field was in the reply.
    EXPECT_EQ(NumeroDoCaminho(v, "data.nada.codigo"), 0);
    // An empty body and an empty object are both valid input that counts as an empty reply; text
    // that is no JSON throws instead.
    EXPECT_TRUE(RespostaVazia(LerResposta("")));
    EXPECT_TRUE(RespostaVazia(LerResposta("{}")));
    EXPECT_THROW(LerResposta("<html>"), EErro);
}

TEST(GravacaoReinf, OsSeteEventosDaApuracao)
{
    // The services events leave their series at "1", a closing at "2" and a reopening at "0". The
    // R-2000 events write to Status and the R-4000 ones to Status_R4000, so the two series move
    // independently. Only the two closings take their receipt from infoRecEv.nrRecArqBase.
    const struct {
        const char *Evento, *Recibo, *Serie, *Novo;
        bool ReciboEId;
    } esperado[] = {
        {"R2010", "recibo", "Status", "1", false},         {"R2020", "recibo", "Status", "1", false},
        {"R2099", "infoRecEv.nrRecArqBase", "Status", "2", true}, {"R2098", "recibo", "Status", "0", true},
        {"R4020", "recibo", "Status_R4000", "1", false},   {"R4099Fecha", "infoRecEv.nrRecArqBase", "Status_R4000", "2", true},
        {"R4099Reabre", "recibo", "Status_R4000", "0", true},
    };
    // Equal sizes, together with the lookup of seven different names below, leave no room for an
    // event that the table does not list. A new event therefore needs a row here.
    ASSERT_EQ(GravacoesDosEventos().size(), std::size(esperado));
    for (const auto &e : esperado) {
        const GravacaoDoEvento *g = GravacaoDoEventoChamado(QString::fromLatin1(e.Evento));
        ASSERT_TRUE(g) << e.Evento;
        EXPECT_STREQ(g->CaminhoDoRecibo, e.Recibo) << e.Evento;
        EXPECT_STREQ(g->Serie, e.Serie) << e.Evento;
        EXPECT_STREQ(g->NovoStatusDaSerie, e.Novo) << e.Evento;
        EXPECT_EQ(g->ReciboEId, e.ReciboEId) << e.Evento;
    }
    EXPECT_FALSE(GravacaoDoEventoChamado(QStringLiteral("R1000"))) << "the taxpayer is kept in its own row";
}

TEST_F(TransmissaoReinf, OTokenESeuSegredoFicamNoTransporte)
{
    servico.Envios({LoteAceito("L-1")});
    const TextoDoEvento t = Fechamento();
    const QByteArray resposta = transporte->Enviar(t.Cnpj, TextoTx2(t.Linhas));
    EXPECT_EQ(resposta, LoteAceito("L-1"));
    const auto envios = servico.Pedidos("/eventos");
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].body, TextoTx2(t.Linhas)) << "the text as it is, byte for byte";
    EXPECT_EQ(envios[0].header("cnpj"), QByteArray("12345678000195"));
    EXPECT_EQ(envios[0].header("Authorization"), QByteArray("Bearer tk-1"));
    ASSERT_EQ(servico.corposDoToken.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(servico.corposDoToken[0]).object().value(QStringLiteral("senha")).toString(), QStringLiteral("s3nha-do-servico"))
        << "the password goes deciphered to the service only";

    // the service forgets the token: one new token, one more try
    servico.tokens = 5;
    servico.Consultas("L-1", {EmProcessamento()});
    EXPECT_EQ(transporte->Consultar(t.Cnpj, QStringLiteral("L-1"), QStringLiteral("2")), EmProcessamento());
    // The query first goes out with tk-1 and meets a 401; the request to /token moves the counter
    // from 5 to 6, and the second try with tk-6 is answered. A higher number would mean more than
    // one renewal.
    EXPECT_EQ(servico.tokens, 6);
    EXPECT_TRUE(servico.Pedidos("/eventos/L-1").last().target.endsWith("?versao=2.1.02&ambiente=2"))
        << "the query names the manual's version of the header: " << servico.Pedidos("/eventos/L-1").last().target.toStdString();
    // The version is the third line of the TX2 header, and it has to be the same one that the
    // query sends as versao.
    EXPECT_EQ(QString::fromLatin1(CabecalhoTx2()[2].Texto), QStringLiteral("versaomanual=") + VersaoDoManual());

    // a reply that is no JSON is an error that names neither secret
    servico.envioEspecial = [](const httptest::Request &) { return httptest::Reply{502, {}, QByteArray("<html>Bad gateway</html>")}; };
    // Enviar does not throw on the HTML body and does not hand it on either, since LerResposta
    // would throw on it. It returns a JSON error whose message carries the HTTP status.
    const QJsonValue v = LerResposta(transporte->Enviar(t.Cnpj, TextoTx2(t.Linhas)));
    EXPECT_TRUE(TextoDoCaminho(v, caminho::MensagemDoErro).contains(QStringLiteral("502")));

    ServicoReinf semTls = servico.Servico(CifrarSegredo(QStringLiteral("s3nha-do-servico")));
    semTls.Endereco.replace(QStringLiteral("https:"), QStringLiteral("http:"));
    ServicoReinf claro = servico.Servico(QStringLiteral("s3nha-do-servico"));
    ServicoReinf semEndereco;
    // Three settings that must be refused: plain HTTP, a password that was stored without being
    // enciphered, and no address at all. The transport is built outside the try, so the refusal
    // has to come from Enviar, and as an EErro, because another exception type would escape the
    // catch.
    for (ServicoReinf *s : {&semTls, &claro, &semEndereco}) {
        TransporteReinfHttps outro(*s);
        try {
            outro.Enviar(t.Cnpj, "x");
            ADD_FAILURE() << "sent to " << s->Endereco.toStdString();
        } catch (const EErro &e) {
            EXPECT_FALSE(e.Mensagem().contains(QStringLiteral("s3nha"))) << e.Mensagem().toStdString();
            EXPECT_FALSE(e.Mensagem().contains(QStringLiteral("tk-"))) << e.Mensagem().toStdString();
        }
    }
}

TEST_F(TransmissaoReinf, DuasEstacoesEnviandoAoMesmoTempoRecebemCadaUmaASua)
{
    // The batch id in the reply is the body that was sent, so a reply delivered to the wrong
    // station shows at once. The pause runs under the stub's lock, which makes a second send that
    // arrives meanwhile wait for the first.
    servico.envioEspecial = [](const httptest::Request &r) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return httptest::Reply{200, {}, LoteAceito(r.body.constData())};
    };
    TransporteReinfHttps outra(servico.Servico(CifrarSegredo(QStringLiteral("s3nha-do-servico"))));
    QByteArray a, b;
    // Each transport completes one send on this thread first, so the two concurrent sends are not
    // the first use of either.
    transporte->Enviar(QStringLiteral("1"), "aquecimento");
    outra.Enviar(QStringLiteral("1"), "aquecimento");
    std::thread t1([&] { a = transporte->Enviar(QStringLiteral("1"), "estacao-A"); });
    std::thread t2([&] { b = outra.Enviar(QStringLiteral("1"), "estacao-B"); });
    // Each thread writes its own variable, and both are read only after the joins, so they need no
    // lock.
    t1.join();
    t2.join();
    EXPECT_EQ(TextoDoCaminho(LerResposta(a), caminho::IdDoLote), QStringLiteral("estacao-A"));
    EXPECT_EQ(TextoDoCaminho(LerResposta(b), caminho::IdDoLote), QStringLiteral("estacao-B"));
}

TEST_F(TransmissaoReinf, AConsultaDoLoteComoTabela)
{
    // An empty Serie means that the period's Status must keep the "0" set before each case. Only
    // an accepted closing moves it to "2". An unknown code and a refused batch leave the event at
    // "2" without counting as waiting; Aguardando is true only when the queries run out.
    const struct {
        const char *Nome;
        std::deque<QByteArray> Consultas;
        const char *Status, *Recibo, *Serie, *Mensagem;
        bool Aguardando;
    } casos[] = {
        {"50, then 1, then accepted", {EmProcessamento(), EmProcessamento(), Processado(EventoAceito("ev-9", "9.9", "R-2099"))},
         "4", "base-9.9", "2", "Sucesso", false},
        {"refused", {EmProcessamento(), Processado(EventoRecusado("ev-8"))}, "3", "", "",
         "[{\"codigo\":\"MS0030\",\"descricao\":\"A estrutura do arquivo não obedece ao leiaute\"}]", false},
        {"an unknown event code", {EmProcessamento(), Processado("{\"id\":\"ev-7\",\"status\":{\"codigo\":7,\"mensagem\":\"?\"}}")}, "2", "", "",
         "Enviado - aguardando retorno", false},
        {"the batch refused", {"{\"data\":{\"status_envio\":{\"codigo\":1,\"mensagem\":\"Lote inválido\"}}}"}, "2", "", "",
         "Enviado - aguardando retorno", false},
        {"the cap reached", {EmProcessamento()}, "2", "", "", "Enviado - aguardando retorno", true},
    };
    int n = 0;
    for (const auto &c : casos) {
        // The cases share one row, so what the previous one stored is cleared first. Without this
        // the "2" left by the accepted case would still be in Status when the refused one is
        // checked.
        ModuloDados->Empresa.execute(QString::fromUtf8("update [Reinf_Apurações] set Status = '0', R2099_status = null, R2099_nrRecibo = null, "
                                                       "R2099_mensagem = null, IdUltimoEnvio = null, EventoDoUltimoEnvio = null where Interno = 1"));
        // A new id for each case gives it its own queue and path, and keeps the request count of
        // L-1 limited to the first case.
        const QByteArray lote = "L-" + QByteArray::number(++n);
        servico.Envios({LoteAceito(lote.constData())});
        servico.Consultas(lote, c.Consultas);
        const ResultadoDoEnvio envio = EnviarEvento(ModuloDados->Empresa, *transporte, 1, Fechamento());
        // Asserted and not just expected, because the query below finds its batch through what
        // this send stored.
        ASSERT_EQ(envio.Lote.Id, QString::fromLatin1(lote)) << c.Nome;
        // The send alone already sets "2", before any query, so an interrupted follow-up leaves
        // the event marked as sent.
        EXPECT_EQ(Coluna("R2099_status"), QStringLiteral("2")) << c.Nome;
        EXPECT_EQ(Coluna("R2099_responsável"), QStringLiteral("901")) << c.Nome;
        // The empty braces stand for a window with no batch or event in memory, so both have to
        // come from the row of the apuração.
        const ResultadoDaConsulta r = ConsultarLote(ModuloDados->Empresa, *transporte, 1, {}, QStringLiteral("12345678000195"), kSemEspera);
        EXPECT_EQ(Coluna("R2099_status"), QString::fromLatin1(c.Status)) << c.Nome << r.Linhas.join(u'\n').toStdString();
        EXPECT_EQ(Coluna("R2099_nrRecibo"), QString::fromLatin1(c.Recibo)) << c.Nome;
        EXPECT_EQ(Coluna("Status"), QString::fromLatin1(*c.Serie ? c.Serie : "0")) << c.Nome;
        EXPECT_EQ(Coluna("R2099_mensagem"), QString::fromUtf8(c.Mensagem)) << c.Nome;
        EXPECT_EQ(r.Aguardando, c.Aguardando) << c.Nome;
        if (c.Aguardando)
            EXPECT_TRUE(r.Linhas.last().contains(QString::fromUtf8("ainda está em processamento após 5 consultas"))) << r.Linhas.join(u'\n').toStdString();
    }
    // The first case scripts two replies in process and then the result, so L-1 takes at least
    // three queries out of the five allowed.
    EXPECT_GE(servico.Pedidos("/eventos/L-1").size(), 3) << "the first reply in process is always queried again";
}

TEST_F(TransmissaoReinf, AConsultaArquivaNoEventoEnviado)
{
    servico.Envios({LoteAceito("L-20")});
    servico.Consultas("L-20", {EmProcessamento(), Processado(EventoAceito("ev-20", "20.20", "R-2099"))});
    ASSERT_EQ(EnviarEvento(ModuloDados->Empresa, *transporte, 1, Fechamento()).Lote.Id, QStringLiteral("L-20"));
    EXPECT_EQ(Coluna("EventoDoUltimoEnvio"), QStringLiteral("R2099"));
    // the window reopened (nothing in memory), another event prepared since
    const ResultadoDaConsulta r =
        ConsultarLote(ModuloDados->Empresa, *transporte, 1, {QString(), QStringLiteral("R2098")}, QStringLiteral("12345678000195"), kSemEspera);
    // The caller names R2098, but the result goes to R2099, the event stored in
    // EventoDoUltimoEnvio at the send. Filing it under the caller's event would mark a reopening
    // as accepted and leave the closing at "2".
    EXPECT_EQ(Coluna("R2099_status"), QStringLiteral("4")) << r.Linhas.join(u'\n').toStdString();
    EXPECT_EQ(Coluna("R2099_id"), QStringLiteral("ev-20"));
    EXPECT_EQ(Coluna("R2098_status"), QString());
    EXPECT_EQ(Coluna("Status"), QStringLiteral("2"));

    // Apuração 2 has not sent anything yet, so there is no stored batch id to query.
    EXPECT_EQ(ConsultarLote(ModuloDados->Empresa, *transporte, 2, {}, QStringLiteral("12345678000195"), kSemEspera).Linhas,
              QStringList{QString::fromUtf8("Não há lote a ser consultado")});
    // The three ways in which a send gives no batch: an error message from the service is shown
    // and stores "3", a reply with neither error nor id becomes "Erro na api", and a missing text
    // is refused.
    servico.Envios({"{\"error\":{\"message\":\"Token inválido\"}}"});
    const ResultadoDoEnvio erro = EnviarEvento(ModuloDados->Empresa, *transporte, 2, Fechamento());
    EXPECT_EQ(erro.Linhas, (QStringList{QStringLiteral("Erro"), QString::fromUtf8(" Erro ao enviar evento: Token inválido")}));
    EXPECT_EQ(Coluna("R2099_status", 2), QStringLiteral("3"));
    servico.Envios({"{\"data\":{}}"});
    EXPECT_EQ(EnviarEvento(ModuloDados->Empresa, *transporte, 2, Fechamento()).Linhas, QStringList{QStringLiteral("Erro na api")});
    // The stub would still answer the same reply as before, so the different message shows that
    // the empty text was stopped ahead of the service's reply being judged.
    EXPECT_EQ(EnviarEvento(ModuloDados->Empresa, *transporte, 2, TextoDoEvento{}).Linhas,
              QStringList{QString::fromUtf8("O arquivo texto do registro a ser enviado não foi gerado")});
}

TEST_F(TransmissaoReinf, ServicosPorParticipante)
{
    // The send replies are taken in order, so the first participant gets P-1 and the second P-2.
    // The receipt 222.2 stored for 22222222000191 confirms that each result went to the
    // participant of its own batch.
    servico.Envios({LoteAceito("P-1"), LoteAceito("P-2")});
    servico.Consultas("P-1", {EmProcessamento(), Processado(EventoAceito("ev-p1", "111.1"))});
    servico.Consultas("P-2", {EmProcessamento(), EmProcessamento(), Processado(EventoAceito("ev-p2", "222.2"))});
    const QStringList linhas = EnviarServicos(ModuloDados->Empresa, *transporte, 1, LadoDosServicos::Tomados, QStringLiteral("5.1.0"), kSemEspera);
    EXPECT_EQ(Coluna("R2010_status"), QStringLiteral("4")) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(Coluna("R2010_mensagem"), QStringLiteral("Registros enviados com sucesso"));
    EXPECT_EQ(Valor(QStringLiteral("select nrRecibo from Reinf_R2010 where Interno = 1 and cnpjPrestador = '22222222000191'")), QStringLiteral("222.2"));
    // Accepting the R-2010 events is not enough to move the period's Status while R-2020 is
    // outstanding, so it stays empty.
    EXPECT_EQ(Coluna("Status"), QString()) << "R-2020 not yet accepted";

    // the takers: one accepted, one refused
    servico.Envios({LoteAceito("T-1"), LoteAceito("T-2")});
    // T-1 belongs to 12345678909 and T-2 to 33333333000191, as the stored states below show. The
    // rows keep their own results, "4" and "3", while one refusal is enough to turn the event's
    // overall status to "3".
    servico.Consultas("T-1", {EmProcessamento(), Processado(EventoAceito("ev-t1", "333.3", "R-2020"))});
    servico.Consultas("T-2", {EmProcessamento(), Processado(EventoRecusado("ev-t2"))});
    EnviarServicos(ModuloDados->Empresa, *transporte, 1, LadoDosServicos::Prestados, QStringLiteral("5.1.0"), kSemEspera);
    EXPECT_EQ(Coluna("R2020_status"), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("select status from Reinf_R2020 where Interno = 1 and nrInscTomador = '33333333000191'")), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("select status from Reinf_R2020 where Interno = 1 and nrInscTomador = '12345678909'")), QStringLiteral("4"));
    EXPECT_EQ(Coluna("Status"), QString());

    // sent again: the accepted taker is rectified with its receipt, the refused one sent anew; an
    // unknown code is no success and keeps its row at "2"
    servico.Envios({LoteAceito("T-3"), LoteAceito("T-4")});
    // T-3 goes to the taker accepted in the previous run, whose receipt 333.3 must appear in the
    // new text. T-4 goes to the refused one, which has no receipt to rectify.
    servico.Consultas("T-3", {EmProcessamento(), Processado(EventoAceito("ev-t3", "444.4", "R-2020"))});
    servico.Consultas("T-4", {EmProcessamento(), Processado("{\"id\":\"ev-t4\",\"status\":{\"codigo\":3,\"mensagem\":\"Outro\"}}")});
    const QStringList outra = EnviarServicos(ModuloDados->Empresa, *transporte, 1, LadoDosServicos::Prestados, QStringLiteral("5.1.0"), kSemEspera);
    const auto envios = servico.Pedidos("/eventos");
    // The list also holds the sends of the earlier runs, so the two of this run are counted from
    // its end: the last but one is T-3 and the last is T-4.
    EXPECT_TRUE(envios[envios.size() - 2].body.contains("\r\n indRetif_4=2\r\n nrRecibo_5=333.3\r\n"));
    EXPECT_TRUE(envios.last().body.contains("\r\n indRetif_4=1\r\n"));
    EXPECT_TRUE(outra.contains(QString::fromUtf8(" Status do evento atípico - INFORMAR O SUPORTE: Outro")));
    EXPECT_EQ(Valor(QStringLiteral("select status from Reinf_R2020 where Interno = 1 and nrInscTomador = '33333333000191'")), QStringLiteral("2"));
    // The overall status treats the unknown code as a failure even though the participant's own
    // row stays at "2".
    EXPECT_EQ(Coluna("R2020_status"), QStringLiteral("3"));

    // a service that stops answering mid-run still leaves the run's status
    servico.Envios({LoteAceito("T-5"), LoteAceito("T-6")});
    servico.Consultas("T-5", {EmProcessamento(), Processado(EventoAceito("ev-t5", "555.5", "R-2020"))});
    // The single reply stays in the queue, so T-6 is still in process when the five queries are
    // used up. That is reported as "2", unlike a refusal, which gives "3".
    servico.Consultas("T-6", {EmProcessamento()});
    EnviarServicos(ModuloDados->Empresa, *transporte, 1, LadoDosServicos::Prestados, QStringLiteral("5.1.0"), kSemEspera);
    EXPECT_EQ(Coluna("R2020_status"), QStringLiteral("2")) << "one accepted, one still in process";
    EXPECT_EQ(Coluna("Status"), QString());

    // the wait cancelled by the operator: still in process, not failed
    servico.Envios({LoteAceito("T-7"), LoteAceito("T-8")});
    servico.Consultas("T-7", {EmProcessamento(), Processado(EventoAceito("ev-t7", "777.7", "R-2020"))});
    servico.Consultas("T-8", {EmProcessamento()});
    int perguntas = 0;
    // The callback answers false the first time it is asked and true from then on. The counter is
    // captured by reference and so runs on across the batches of one call, and it must live until
    // EnviarServicos returns.
    const EsperaDoLote cancelada{5, [](int) {}, [&perguntas] { return ++perguntas > 1; }};
    const QStringList cancelado = EnviarServicos(ModuloDados->Empresa, *transporte, 1, LadoDosServicos::Prestados, QStringLiteral("5.1.0"), cancelada);
    EXPECT_EQ(Coluna("R2020_status"), QStringLiteral("2")) << cancelado.join(u'\n').toStdString();
    EXPECT_TRUE(cancelado.join(u'\n').contains(QString::fromUtf8("foi cancelada")));
}

TEST_F(TransmissaoReinf, OContribuinteAceitoEALimpezaDaProducaoRestrita)
{
    const auto dados = DadosDoContribuinte(ModuloDados->Empresa, Parametros());
    ASSERT_TRUE(dados);
    // The flag false stores an inclusion with its starting date and true, further down, an
    // alteration. Both write to the same single row, so the second call must not add another.
    GravarResultadoR1000(ModuloDados->Empresa, *dados, false, QDate(2019, 1, 1), {}, QStringLiteral("r-1"), QStringLiteral("id-1"));
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select dataEnvio from Reinf_R1000"));
        d.open();
        EXPECT_EQ(d.field(0).asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0))) << "the server's date, without its time";
    }
    EXPECT_EQ(Valor(QString::fromUtf8("select [iniValid_Inclusão] from Reinf_R1000")).left(10), QStringLiteral("01/01/2019")) << "what was sent";
    GravarResultadoR1000(ModuloDados->Empresa, *dados, true, {}, QDate(2026, 4, 15), QStringLiteral("r-2"), QStringLiteral("id-2"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Reinf_R1000")), QStringLiteral("1"));
    // The date passed was 15/04/2026 and the first day of that month is stored, since the validity
    // counts by month.
    EXPECT_EQ(Valor(QString::fromUtf8("select [iniValid_Alteração] from Reinf_R1000")).left(10), QStringLiteral("01/04/2026"));
    EXPECT_EQ(Valor(QStringLiteral("select nrRecibo from Reinf_R1000")), QStringLiteral("r-2"));

    // Apuração 3 has tpAmb '1' and stands for production; 1 and 2 are the restricted ones. The
    // R-2010 rows are split between 1 and 3 for the same participant, so the clean-up has to
    // choose by apuração and not by participant.
    for (const char *sql : {"insert into [Reinf_Apurações] (Interno, perApur, FILIAL, tpAmb) values (3, '2026-03-01 00:00:00', '02', '1')",
                            "insert into Reinf_R2010 (Interno, perApur, cnpjPrestador, status) values (1, '2026-03-01 00:00:00', '11111111000191', '4'), "
                            "(3, '2026-03-01 00:00:00', '11111111000191', '4')",
                            "insert into Reinf_R2020 (Interno, perApur, nrInscTomador, status) values (2, '2026-02-01 00:00:00', '33333333000191', '4')"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // The trigger uses SQLite's RAISE, so this part does not run on PostgreSQL. It aborts the
    // deletion from Reinf_R1000, and the counts of 2 and 3 afterwards show that the deletions made
    // before it were rolled back.
    if (!NoPostgres()) {
        // a failure at the last step deletes nothing
        ModuloDados->Empresa.executeNative(QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON Reinf_R1000 BEGIN SELECT RAISE(ABORT, 'falha'); END"));
        EXPECT_ANY_THROW(ExcluirDadosDeProducaoRestrita(ModuloDados->Empresa));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from Reinf_R2010")), QStringLiteral("2"));
        EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações]")), QStringLiteral("3"));
        // The trigger has to go before the real clean-up, which would otherwise fail at the same
        // step.
        ModuloDados->Empresa.executeNative(QStringLiteral("DROP TRIGGER falha"));
    }
    ExcluirDadosDeProducaoRestrita(ModuloDados->Empresa);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações]")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select Interno from Reinf_R2010")), QStringLiteral("3")) << "production's rows are spared";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Reinf_R2020")), QStringLiteral("0"));
    // The taxpayer's row is deleted as well, although a production apuração remains.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Reinf_R1000")), QStringLiteral("0"));
}

TEST_F(TransmissaoReinf, AConsultaDoFechamentoPeloReciboComoTabela)
{
    // The closing starts as accepted with receipt rec-9, and that receipt takes the place of a
    // batch id in the query's path. The stored states "4" and "2" are what the cases must leave
    // alone.
    ModuloDados->Empresa.execute(QString::fromUtf8("update [Reinf_Apurações] set R2099_status = '4', R2099_nrRecibo = 'rec-9', Status = '2' where Interno = 1"));
    const QString consultando = QStringLiteral("Consultando fechamento do período ...");
    // The progress line remains only when the reply brings neither an error nor a refusal: alone
    // for another code, and followed by the notice when the five queries run out. In the other
    // cases the message replaces it.
    const struct {
        const char *Nome;
        std::deque<QByteArray> Respostas;
        QStringList Linhas;
    } casos[] = {
        {"an empty reply", {"{}"}, {QStringLiteral("Verifique o recibo")}},
        {"an error", {"{\"error\":{\"message\":\"Token expirado\"}}"}, {QStringLiteral("Erro"), QStringLiteral(" Erro ao enviar evento: Token expirado")}},
        {"the batch refused", {"{\"data\":{\"status_envio\":{\"codigo\":1,\"mensagem\":\"Recibo inválido\"}}}"},
         {QString::fromUtf8(" Erro ao enviar evento: Recibo inválido")}},
        {"another code", {"{\"data\":{\"status_envio\":{\"codigo\":2,\"mensagem\":\"?\"}}}"}, {consultando}},
        {"the cap reached", {EmProcessamento()},
         {consultando, QString::fromUtf8("O lote rec-9 ainda está em processamento após 5 consultas: consulte-o novamente mais tarde")}},
    };
    for (const auto &c : casos) {
        // The same key is scripted again for each case, which replaces the whole queue, including
        // the last reply that the previous case left in it.
        servico.Consultas("rec-9", c.Respostas);
        const ConsultaDoFechamento r = ConsultarFechamento(ModuloDados->Empresa, *transporte, 1, QStringLiteral("R2099"), QStringLiteral("12345678000195"), kSemEspera);
        EXPECT_EQ(r.Linhas, c.Linhas) << c.Nome << "\n" << r.Linhas.join(u'\n').toStdString();
        EXPECT_TRUE(r.Limpar) << c.Nome;
        EXPECT_EQ(Coluna("R2099_status"), QStringLiteral("4")) << c.Nome << ": nothing stored";
        EXPECT_EQ(Coluna("Status"), QStringLiteral("2")) << c.Nome;
    }
    const httptest::Request ultimo = servico.Pedidos("/eventos/rec-9").last();
    EXPECT_TRUE(ultimo.target.endsWith("ambiente=2")) << "the apuração's environment: " << ultimo.target.toStdString();
}

namespace {

// A transport that fails: at the send, or at the query of the batch it took (a reply no JSON).
class TransporteQueFalha : public TransporteReinf {
public:
    explicit TransporteQueFalha(bool noEnvio) : noEnvio_(noEnvio) {}
    QByteArray Enviar(const QString &, const QByteArray &) override
    {
        if (noEnvio_)
            throw EErro(QStringLiteral("sem rede"));
        return LoteAceito("E-1");
    }
    // The body is returned and not thrown, so the failure arises later, when LerResposta tries to
    // read it and the batch E-1 has already been taken.
    QByteArray Consultar(const QString &, const QString &, const QString &) override { return QByteArrayLiteral("<html>"); }

private:
    bool noEnvio_;
};

}

TEST_F(TransmissaoReinf, UmaFalhaNoEnvioComoTabela)
{
    // the taken services show the reply read, or the text that was to go; the provided ones only the error
    struct Caso {
        LadoDosServicos lado;
        bool noEnvio;
        bool texto, resposta;
        const char *status;
    };
    // For the taken services, a failed send shows the text that was to go and an unreadable query
    // shows the last good reply, the one with E-1. For the provided ones neither appears, though
    // the error itself does.
    for (const Caso &c : {Caso{LadoDosServicos::Tomados, true, true, false, "R2010_status"},
                          Caso{LadoDosServicos::Tomados, false, false, true, "R2010_status"},
                          Caso{LadoDosServicos::Prestados, true, false, false, "R2020_status"},
                          Caso{LadoDosServicos::Prestados, false, false, false, "R2020_status"}}) {
        TransporteQueFalha falha(c.noEnvio);
        // The exception must not leave EnviarServicos: it has to come back as lines for the
        // operator, with the status stored.
        const QString caixa = EnviarServicos(ModuloDados->Empresa, falha, 1, c.lado, QStringLiteral("5.1.0"), kSemEspera).join(u'\n');
        const std::string onde = caixa.toStdString();
        EXPECT_EQ(caixa.contains(QStringLiteral("cpfcnpjtransmissor=")), c.texto) << onde;
        EXPECT_EQ(caixa.contains(QStringLiteral("\"id\":\"E-1\"")), c.resposta) << onde;
        EXPECT_TRUE(caixa.contains(c.noEnvio ? QStringLiteral("sem rede") : QString::fromUtf8("não é um JSON válido"))) << onde;
        // Both failures count as "3", even when the batch had been taken, whereas a query that
        // merely runs out or is cancelled leaves "2".
        EXPECT_EQ(Coluna(c.status), QStringLiteral("3"));
    }
}
