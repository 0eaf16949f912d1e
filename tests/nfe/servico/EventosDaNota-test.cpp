// The cancellation and the correction letter on a real company against the stub authority:
// each answer of the table records or leaves the record, the event and its file kept in step,
// every request valid against envEvento and its event's schema and its signature verifying.
// On both engines.
#include "Repositorio/core/Excecoes.h"
#include "nfe/DialogosNfe.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/EventosDaNota.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "nfe/support/NotaDeTeste.h"
#include "nfe/support/NotaNoBanco.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>

namespace {

using namespace nfe;
using testsupport::AutoridadeFalsa;
using testsupport::kChaveDaNotaDeTeste;

// Stored as the authorisation's protocol by NovoRegistro, and the number a cancellation request
// has to quote.
const QString kProtocoloDaNota = QStringLiteral("135260000000123");

// Here the document is inserted as already cancelled (C and N) while its record is still
// authorised (5). That is the starting point the cancellation demands: the document goes first,
// the event with the authority after it.
class EventosNoBanco : public testsupport::NotaNoBanco {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        PrepararEmpresa(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Silva')"),
                        "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, SITPGTO, TIPMOV, ID_DadosNFE20) values "
                        "(2, 'Venda', 8, '001', '2026-03-02 00:00:00', 'C', 'N', 12)");
        if (HasFatalFailure())
            return;
        NovoRegistro("5");
        PrepararServico();
    }

    // A column name cannot be bound as a parameter, so it is put into the SQL text; callers pass
    // literals. A null column comes back as an empty string, which several checks use to say that
    // nothing was written.
    static QString Coluna(const char *coluna)
    {
        return Valor(QString::fromUtf8("select %1 from LoteEnvioNFE where ID_DadosNFE = 12").arg(QString::fromUtf8(coluna))).toString();
    }
    // Deleting and inserting again also clears the columns of the cancellation and of the
    // correction letter, so each case starts without an event. StatusSEFAZ begins at '100', and
    // that is what a record left alone still shows.
    static void NovoRegistro(const char *status)
    {
        Executar(QStringLiteral("delete from LoteEnvioNFE"));
        Executar(QString::fromUtf8("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, XML_Envio, [Contigência], Protocolo, StatusSEFAZ) "
                                   "values (12, :p0, :p1, :p2, 'N', :p3, '100')"),
                 {QString::fromLatin1(status), kChaveDaNotaDeTeste, QString::fromUtf8(testsupport::NotaDeTeste()), kProtocoloDaNota});
    }
    PedidoDoEvento Pedido(const QString &texto) const
    {
        PedidoDoEvento p;
        p.Passo.IdDadosNfe = 12;
        p.Passo.NUMINT = 2;
        p.Passo.SiglaDaFilial = QStringLiteral("SP");
        p.Passo.Contexto.Ambiente = 2;
        p.Passo.PastaDasAutorizadas = autorizadas;
        p.Texto = texto;
        // A fixed time and zone make the texts exact: 10:30 in São Paulo on that day is always
        // written as 2026-03-05T10:30:00-03:00.
        p.Agora = QDateTime(QDate(2026, 3, 5), QTime(10, 30, 0));
        p.Fuso = QTimeZone("America/Sao_Paulo");
        return p;
    }
    QString ArquivoDoCancelamento() const { return QDir(autorizadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-procCancNFe.xml")); }
};

TEST(TabelasDosEventos, CodigosHorariosEChecagensDosDialogos)
{
    // Registra records the cancellation straight away, Consulta asks the authority for the note's
    // situation first, and Nada leaves the record as it is.
    const struct {
        int cStat;
        RegraDoCancelamento regra;
    } cancelamento[] = {{135, RegraDoCancelamento::Registra}, {151, RegraDoCancelamento::Registra}, {155, RegraDoCancelamento::Registra},
                        {420, RegraDoCancelamento::Consulta}, {573, RegraDoCancelamento::Consulta}, {101, RegraDoCancelamento::Nada},
                        {218, RegraDoCancelamento::Nada},     {0, RegraDoCancelamento::Nada}};
    for (const auto &c : cancelamento)
        EXPECT_EQ(RegraDaRespostaDoCancelamento(c.cStat), c.regra) << c.cStat;
    // Five is the number of codes above that have a rule of their own; 101, 218 and 0 get Nada by
    // default. A code added to the table has to be added here too.
    EXPECT_EQ(TabelaDoCancelamento().size(), 5u);
    // The same number is read differently as the answer to a consultation: 101 does nothing as an
    // event's answer but confirms here, and 573 calls for a consultation but confirms nothing.
    for (int c : {135, 151, 155, 101})
        EXPECT_TRUE(ConsultaConfirmaCancelamento(c)) << c;
    for (int c : {100, 573, 217})
        EXPECT_FALSE(ConsultaConfirmaCancelamento(c)) << c;

    // The server's time with the offset its zone has that day.
    const QDateTime meioDia(QDate(2026, 3, 5), QTime(10, 30, 0));
    EXPECT_EQ(DataHoraDoEvento(meioDia, QTimeZone("America/Sao_Paulo")), QStringLiteral("2026-03-05T10:30:00-03:00"));
    EXPECT_EQ(DataHoraDoEvento(meioDia, QTimeZone("America/Manaus")), QStringLiteral("2026-03-05T10:30:00-04:00"));
    EXPECT_EQ(DataHoraDoEvento(meioDia, QTimeZone(QByteArrayLiteral("UTC"))), QStringLiteral("2026-03-05T10:30:00+00:00"));

    // Justifications are counted trimmed; the first failing check is told.
    const struct {
        QString texto;
        const char *erro;
    } justificativas[] = {
        {QString(), "Justificativa deve ser preenchida"},
        {QString(15, u' '), "Justificativa deve ser preenchida"},
        {QStringLiteral("quatorze letra"), "Justificativa deve ter no mínimo 15 (quinze) caracteres"},
        {QStringLiteral("  quatorze letra  "), "Justificativa deve ter no mínimo 15 (quinze) caracteres"},
        {QStringLiteral("quinze letras ok"), ""},
    };
    for (const auto &j : justificativas)
        EXPECT_EQ(VerificarJustificativa(j.texto), QString::fromUtf8(j.erro)) << j.texto.toStdString();
    // Both limits are tested on their edges: 1000 passes and 1001 does not, and 14 is one below
    // the minimum.
    const struct {
        QString texto;
        const char *erro;
    } correcoes[] = {
        {QString(), "Texto da correção deve ser preenchido"},
        {QString(1000, u'a'), ""},
        {QString(1001, u'a'), "Texto da correção deve ter no máximo 1000 (mil) caracteres"},
        {QString(14, u'a'), "Texto da correção deve ter no mínimo 15 (quinze) caracteres"},
    };
    for (const auto &c : correcoes)
        EXPECT_EQ(VerificarTextoDaCorrecao(c.texto), QString::fromUtf8(c.erro)) << c.texto.size();
    // A receipt needs exactly 15 digits. 14 digits, 16 digits and 15 characters ending in a letter
    // share the same message; an empty one has its own.
    for (const auto &[recibo, erro] : std::initializer_list<std::pair<const char *, const char *>>{
             {"", "O Recibo deve ser preenchido"},
             {"35100000000001", "Recibo deve ter 15 caracteres"},
             {"3510000000000123", "Recibo deve ter 15 caracteres"},
             {"35100000000001A", "Recibo deve ter 15 caracteres"},
             {"351000000000012", ""}})
        EXPECT_EQ(VerificarRecibo(QString::fromLatin1(recibo)), QString::fromUtf8(erro)) << recibo;
    const QString justa = QStringLiteral("numeros pulados na emissao");
    // The limit counts both ends: 1 to 2000 is 2000 numbers and passes, 1 to 2001 is one too many.
    // A blank justification is reported as an unfilled field, while one of 14 characters gets the
    // message about length, so the check for empty fields comes first.
    const struct {
        const char *de, *ate, *doc;
        QString justificativa;
        const char *erro;
    } faixas[] = {
        {"1", "2000", "NFE", justa, ""},
        {"1", "2001", "NFE", justa, "A inutilização de faixa é limitada a 2.000 números por pedido"},
        {"10", "9", "NFE", justa, "Número final deve ser maior ou igual ao número inicial"},
        {"10", "12", "", justa, "Verificar preenchimento de campos obrigatórios"},
        {"10", "", "NFE", justa, "Verificar preenchimento de campos obrigatórios"},
        {"10", "12", "NFE", QString(15, u' '), "Verificar preenchimento de campos obrigatórios"},
        {"10", "12", "NFE", QStringLiteral("quatorze letra"), "Justificativa deve ter 15 caracteres no mínimo"},
    };
    for (const auto &f : faixas) {
        // The fields are filled by position, so a new one in the middle of the structure would
        // shift the rest. The fifth is left empty in every row and the first row still passes, so
        // it is not compulsory.
        FaixaDeInutilizacao faixa{QString::fromLatin1(f.de), QString::fromLatin1(f.ate), QString::fromLatin1(f.doc), QStringLiteral("NF-e"),
                                  QString(), QStringLiteral("2026-03-05"), f.justificativa};
        EXPECT_EQ(VerificarFaixaDeInutilizacao(faixa), QString::fromUtf8(f.erro)) << f.de << "-" << f.ate;
    }
    for (const auto &[status, pede] : std::initializer_list<std::pair<const char *, bool>>{
             {"4", false}, {"5", true}, {"6", true}, {"7", true}, {"9", false}, {"", false}})
        EXPECT_EQ(StatusPedeConfirmacaoDeEdicao(QString::fromLatin1(status)), pede) << status;
}

TEST_F(EventosNoBanco, CadaRespostaDoCancelamentoRegistraOuDeixaORegistro)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // The blanks at both ends are there to be removed: the request and the record must both carry
    // the trimmed text.
    const QString justificativa = QStringLiteral("  Venda desfeita pelo cliente  ");
    // The number stored comes from the answer that settled the matter. With 135 it is the event's
    // own (ending in 456) after one request; with 573 the consultation says 101 and its number
    // (ending in 789) is taken, after two. With 420 and a consultation of 100 the note is still
    // authorised, so nothing is recorded.
    const struct {
        const char *caso;
        int evento;     // the event's answer
        int consulta;   // 0: not scripted; 101: cancelled, with the event's protocol
        const char *status, *sefaz, *protocolo;
        int chamadas;
    } casos[] = {
        {"135 registrado", 135, 0, "6", "135", "135260000000456", 1},
        {"155 fora de prazo", 155, 0, "6", "155", "135260000000456", 1},
        {"573 e a consulta 101", 573, 101, "6", "101", "135260000000789", 2},
        {"420 e a nota ainda autorizada", 420, 100, "5", "100", "", 2},
        {"rejeição 218", 218, 0, "5", "100", "", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        AutoridadeFalsa sefaz;
        sefaz.Atender(QStringLiteral("SP"));
        sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RecepcaoEvento, AutoridadeFalsa::RetEnvEvento(c.evento, kChaveDaNotaDeTeste));
        if (c.consulta == 101)
            sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo,
                            AutoridadeFalsa::RetConsSitNFeCancelada(kChaveDaNotaDeTeste, QStringLiteral("135260000000789")));
        else if (c.consulta)
            sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(c.consulta, kChaveDaNotaDeTeste));
        NovoRegistro("5");
        // The file name does not change between rows, so one left by a recorded cancellation would
        // spoil the check on the rows that must write none.
        QFile::remove(ArquivoDoCancelamento());

        const ResultadoDoPasso r = CancelarNota(ModuloDados->Empresa, *servico, Pedido(justificativa));
        EXPECT_EQ(Coluna("StatusInterno"), QString::fromLatin1(c.status));
        EXPECT_EQ(Coluna("StatusSEFAZ"), QString::fromLatin1(c.sefaz));
        EXPECT_EQ(Coluna("ProtocoloCancelamento"), QString::fromLatin1(c.protocolo));
        EXPECT_EQ(sefaz.Pedidos().size(), c.chamadas);
        EXPECT_EQ(sefaz.Problemas(), QStringList());
        // The panel has five lines whatever the outcome, and the event's time is the last. value()
        // gives an empty text when the list is shorter, where an index would be out of range.
        EXPECT_EQ(r.Painel.size(), 5);
        EXPECT_EQ(r.Painel.value(4), QStringLiteral("dhEvento: 2026-03-05T10:30:00-03:00"));
        // The event as sent: the authorisation's protocol, the justification trimmed, the
        // server's time with its offset, signed.
        const QByteArray pedido = sefaz.Pedidos().value(0).Mensagem;
        EXPECT_TRUE(pedido.contains("<nProt>" + kProtocoloDaNota.toLatin1() + "</nProt><xJust>Venda desfeita pelo cliente</xJust>"));
        EXPECT_TRUE(pedido.contains("<dhEvento>2026-03-05T10:30:00-03:00</dhEvento><tpEvento>110111</tpEvento>"));
        // The Id is built from "ID", the event type 110111, the key and the sequence in two
        // digits, 01 for a cancellation.
        EXPECT_TRUE(pedido.contains("Id=\"ID110111" + kChaveDaNotaDeTeste.toLatin1() + "01\""));
        EXPECT_TRUE(VerificarAssinaturaXml(pedido).Valida);
        const bool cancelada = QString::fromLatin1(c.status) == u"6";
        EXPECT_EQ(QFile::exists(ArquivoDoCancelamento()), cancelada);
        // The rest of the loop reads what a recorded cancellation leaves behind. For the others it
        // is enough that neither the file nor the column was written.
        if (!cancelada) {
            EXPECT_TRUE(Coluna("XML_Cancelamento").isEmpty());
            continue;
        }
        EXPECT_EQ(Coluna("JustificativaCancelamento"), justificativa.trimmed());
        // The column holds the plain clock time, without the offset.
        EXPECT_EQ(Valor(QStringLiteral("select DataCancelamento from LoteEnvioNFE")).toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(10, 30, 0)));
        QFile f(ArquivoDoCancelamento());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        EXPECT_EQ(texto, Coluna("XML_Cancelamento").toUtf8());
        EXPECT_FALSE(texto.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(texto.endsWith("\r\n"));
        // Rows settled by a consultation are left out of these two checks, because their text
        // comes from the consultation's answer and not from the event's.
        if (c.consulta == 0) {
            // The event's own document: the signed event and its answer.
            EXPECT_EQ(ValidarContraEsquema(texto, QStringLiteral("procEventoNFe_v1.00.xsd")), QStringList());
            EXPECT_TRUE(VerificarAssinaturaXml(texto).Valida);
        }
    }
}

TEST_F(EventosNoBanco, OCancelamentoSoPartiDeUmaNotaAutorizadaComODocumentoCancelado)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP"));
    // The authority would accept the event, so a cancellation that got past the checks would go
    // through and be counted. The final count of 0 shows that each refusal comes before any
    // request.
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RecepcaoEvento, AutoridadeFalsa::RetEnvEvento(135, kChaveDaNotaDeTeste));
    // Each row breaks one condition: the document's situation, the table it is read from, the
    // record's status or the justification. A document that is not found is treated like one that
    // is not cancelled, with the same message.
    const struct {
        const char *caso, *status, *sitpgto, *tabela;
        QString justificativa;
        const char *erro;
    } casos[] = {
        {"documento em aberto", "5", "A", "DOCREC", QStringLiteral("Venda desfeita pelo cliente"), kDocumentoNaoCancelado},
        // a payable document is read from its own table, which holds no such document
        {"documento a pagar", "5", "C", "DOCPAG", QStringLiteral("Venda desfeita pelo cliente"), kDocumentoNaoCancelado},
        {"em processamento", "4", "C", "DOCREC", QStringLiteral("Venda desfeita pelo cliente"), kCancelamentoNaoPermitido},
        {"já cancelada", "6", "C", "DOCREC", QStringLiteral("Venda desfeita pelo cliente"), kCancelamentoNaoPermitido},
        {"quinze brancos", "5", "C", "DOCREC", QString(15, u' '), "Justificativa deve ser preenchida"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        NovoRegistro(c.status);
        Executar(QStringLiteral("update DOCREC set SITPGTO = :p0"), {QString::fromLatin1(c.sitpgto)});
        PedidoDoEvento p = Pedido(c.justificativa);
        p.Passo.Tabela = QString::fromLatin1(c.tabela);
        try {
            CancelarNota(ModuloDados->Empresa, *servico, p);
            ADD_FAILURE() << "cancelou";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.erro));
        }
        // A refusal must leave the status as the row set it.
        EXPECT_EQ(Coluna("StatusInterno"), QString::fromLatin1(c.status));
    }
    EXPECT_TRUE(QString::fromUtf8(kDocumentoNaoCancelado).endsWith(u"no Tessela"));
    EXPECT_EQ(sefaz.Pedidos().size(), 0);
}

TEST_F(EventosNoBanco, CadaCartaSubstituiAAnteriorEUmaRecusadaNaoConsomeONumero)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP"));
    // Scripts the answer, reads the next sequence and text, then sends the letter with that
    // sequence. The pair returned holds the proposal as it was before the send, which is what a
    // dialogue would have shown.
    auto carta = [&](int resposta, const QString &texto) {
        // The sequence is read beforehand because the scripted answer has to carry the one about
        // to be sent. Accepted letters get the protocol 900 plus the requests made so far, so the
        // first ends in 900 and the second in 901; a refused one gets 0.
        sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RecepcaoEvento,
                        AutoridadeFalsa::RetEnvEvento(resposta, kChaveDaNotaDeTeste, "110110", ProximaCartaDeCorrecao(ModuloDados->Empresa, 12).Sequencia,
                                                      QStringLiteral("135260000000%1").arg(resposta == 135 ? 900 + sefaz.Pedidos().size() : 0)));
        const ProximaCarta proxima = ProximaCartaDeCorrecao(ModuloDados->Empresa, 12);
        return std::make_pair(proxima, EnviarCartaDeCorrecao(ModuloDados->Empresa, *servico, Pedido(texto), proxima.Sequencia));
    };
    const QString primeira = QStringLiteral("Onde se lê rua A, leia-se rua B & C");
    const QString segunda = QStringLiteral("Onde se lê volume 1, leia-se volumes 2 <caixas>");
    auto [p1, r1] = carta(135, primeira);
    EXPECT_EQ(p1.Sequencia, 1);
    EXPECT_TRUE(p1.Texto.isEmpty());
    auto [p2, r2] = carta(135, segunda);
    EXPECT_EQ(p2.Sequencia, 2);
    EXPECT_EQ(p2.Texto, primeira);
    // Refused: the second one stays the last.
    auto [p3, r3] = carta(573, QStringLiteral("Uma terceira correção que a SEFAZ recusa"));
    EXPECT_EQ(p3.Sequencia, 3);
    // After the refusal the number, text and protocol are still those of the second letter, the
    // one ending in 901, and no file exists for sequence 3.
    EXPECT_EQ(Coluna("CCeNumeroCorreção"), QStringLiteral("2"));
    EXPECT_EQ(Coluna("CCeTextoCorreção"), segunda);
    EXPECT_EQ(Coluna("CCeProtocolo"), QStringLiteral("135260000000901"));
    EXPECT_FALSE(QFile::exists(NomeDoArquivo(ArquivoDaNota::CartaDeCorrecao, false, autorizadas, kChaveDaNotaDeTeste, 3)));
    // The third proposes the second's text and the sequence 3; its file is "CCe#3_<key>...".
    const ProximaCarta terceira = ProximaCartaDeCorrecao(ModuloDados->Empresa, 12);
    EXPECT_EQ(terceira.Sequencia, 3);
    EXPECT_EQ(terceira.Texto, segunda);
    // The number 3 was refused once and is now used again, as the sequence advances only with an
    // accepted letter.
    auto [p4, r4] = carta(135, QStringLiteral("Onde se lê volume 1, leia-se volumes 3"));
    const QString arquivo = QDir(autorizadas).filePath(QStringLiteral("CCe#3_") + kChaveDaNotaDeTeste + QStringLiteral("-procEventoNFe.xml"));
    EXPECT_EQ(r4.Arquivo, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_EQ(texto, Coluna("XML_CCe").toUtf8());
    EXPECT_EQ(ValidarContraEsquema(texto, QStringLiteral("procEventoNFe_v1.00.xsd")), QStringList());
    EXPECT_TRUE(VerificarAssinaturaXml(texto).Valida);
    EXPECT_TRUE(texto.contains("<nSeqEvento>3</nSeqEvento>"));
    EXPECT_EQ(Coluna("CCeNumeroCorreção"), QStringLiteral("3"));
    // Three accepted letters and the refused one, which also reached the authority.
    EXPECT_EQ(sefaz.Pedidos().size(), 4);
    // The stored text keeps its "&", while in the request it has to be escaped as "&amp;" or the
    // XML would not be well formed.
    EXPECT_TRUE(sefaz.Pedidos().value(0).Mensagem.contains("<xCorrecao>Onde se lê rua A, leia-se rua B &amp; C</xCorrecao>"));
    EXPECT_EQ(sefaz.Problemas(), QStringList());

    // A letter sent with a sequence another desk already used is refused before it goes out;
    // a record not authorised takes none.
    EXPECT_THROW(EnviarCartaDeCorrecao(ModuloDados->Empresa, *servico, Pedido(QStringLiteral("Correção de outra estação")), 3), EErro);
    // The new record has no letters, so sequence 1 is the right one and its status, cancelled, is
    // the reason for the refusal.
    NovoRegistro("6");
    EXPECT_THROW(EnviarCartaDeCorrecao(ModuloDados->Empresa, *servico, Pedido(QStringLiteral("Correção de nota cancelada")), 1), EErro);
    EXPECT_EQ(sefaz.Pedidos().size(), 4);
}

}
