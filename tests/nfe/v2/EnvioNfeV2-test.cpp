// "Enviar" and "Buscar Resultado" of the layout 2.00 desk on a real company against the stub
// authority on 127.0.0.1: the receipt, the authorisation and its distribution file byte for
// byte, the answers that move the record, the file written after the record.
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/NotaDeTeste.h"
#include "nfe/support/NotaNoBanco.h"
#include "nfe/v2/EnvioNfeV2.h"

#include <QDir>
#include <QFile>

// named: the folder's tests are built as one file
namespace testes_envio_nfe_v2 {

using testsupport::AutoridadeFalsa;
using testsupport::kChaveDaNotaDeTeste;
using nfe::ServicoWeb;

QByteArray RetEnviNFe(int cStat, const char *motivo)
{
    return "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic><cStat>" +
           QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>35</cUF>" +
           (cStat == 103 ? QByteArray("<infRec><nRec>351000000000777</nRec><dhRecbto>2026-03-05T10:15:00-03:00</dhRecbto><tMed>1</tMed></infRec>")
                         : QByteArray()) +
           "</retEnviNFe>";
}

QByteArray Ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class EnvioNfeV2 : public testsupport::NotaNoBanco {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        PrepararEmpresa(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (8, 'Silva', '12345678000195')"),
                        "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, ID_DadosNFE20) values (1, 'Venda', 8, '001', '2026-03-02 00:00:00', 12)");
        if (HasFatalFailure())
            return;
        assinadas = tmp.caminho(QStringLiteral("assinadas"));
        QDir().mkpath(assinadas);
        Registro("1");
        PrepararServico();
        sefaz.Atender(QStringLiteral("SP"));
    }
    static void Registro(const char *status)
    {
        Executar(QStringLiteral("delete from LoteEnvioNFE"));
        Executar(QString::fromUtf8("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, XML_Envio, [Contigência]) values (12, :p0, :p1, :p2, 'N')"),
                 {QString::fromLatin1(status), kChaveDaNotaDeTeste, QString::fromUtf8(testsupport::NotaDeTeste())});
    }
    nfe::v2::PedidoDoEnvioV2 Pedido() const
    {
        nfe::v2::PedidoDoEnvioV2 p;
        p.IdDadosNfe = 12;
        p.SiglaDaFilial = QStringLiteral("SP");
        p.Contexto.Ambiente = 2;
        p.PastaDasAssinadas = assinadas;
        p.PastaDasAutorizadas = autorizadas;
        return p;
    }
    static QString Coluna(const char *coluna)
    {
        return Valor(QString::fromUtf8("select [%1] from LoteEnvioNFE where ID_DadosNFE = 12").arg(QString::fromUtf8(coluna))).toString();
    }
    QString assinadas;
    AutoridadeFalsa sefaz;
};

TEST_F(EnvioNfeV2, ReciboDepoisAutorizacaoEArquivoByteAByte)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(103, "Lote recebido com sucesso"));
    const auto envio = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    ASSERT_TRUE(envio.Recusa.isEmpty() && envio.Erro.isEmpty()) << envio.Recusa.toStdString() << envio.Erro.toStdString();
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("4"));
    EXPECT_EQ(Coluna("Recibo"), QStringLiteral("351000000000777"));
    const QString lote = Coluna("XML_Envio");
    EXPECT_TRUE(lote.contains(QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"))) << lote.left(200).toStdString();
    EXPECT_FALSE(lote.contains(QStringLiteral("indSinc")));
    EXPECT_TRUE(lote.contains(QStringLiteral("<idLote>000000000000012</idLote>")));
    EXPECT_EQ(Ler(QDir(assinadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-env-lot.xml"))), lote.toUtf8());
    // the signed text verifies; a changed byte of the invoice does not
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(lote.toUtf8()).Valida) << nfe::VerificarAssinaturaXml(lote.toUtf8()).Motivo.toStdString();
    QByteArray alterado = lote.toUtf8();
    const qsizetype nnf = alterado.indexOf("<nNF>");
    ASSERT_GT(nnf, 0);
    alterado[nnf + 5] = alterado[nnf + 5] == '9' ? '8' : '9';
    EXPECT_FALSE(nfe::VerificarAssinaturaXml(alterado).Valida);
    EXPECT_EQ(envio.Painel.value(0), QStringLiteral("msgResultado:"));
    EXPECT_EQ(envio.Painel.size(), 6);

    // sent once, it is not sent again
    const auto outra = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    EXPECT_EQ(outra.Recusa, QString::fromUtf8(nfe::v2::kEnvioNaoPermitidoV2));

    const QByteArray resposta = AutoridadeFalsa::RetConsReciNFe(104, 100, kChaveDaNotaDeTeste);
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RetRecepcao2, resposta);
    const auto busca = nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, Pedido());
    ASSERT_TRUE(busca.Recusa.isEmpty() && busca.Erro.isEmpty()) << busca.Recusa.toStdString() << busca.Erro.toStdString();
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    EXPECT_EQ(Coluna("StatusSEFAZ"), QStringLiteral("100"));
    EXPECT_EQ(Coluna("Protocolo"), QStringLiteral("135260000000123"));
    EXPECT_EQ(Valor(QStringLiteral("select DataProtocolo from LoteEnvioNFE where ID_DadosNFE = 12")).toDateTime(),
              QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)));
    EXPECT_EQ(busca.Painel.value(4), QStringLiteral("Busca realizada com sucesso"));
    const QByteArray lido = lote.toUtf8();
    const QByteArray nota = lido.mid(lido.indexOf("<NFe"), lido.lastIndexOf("</NFe>") + 6 - lido.indexOf("<NFe"));
    QByteArray protocolo = resposta.mid(resposta.indexOf("<protNFe"), resposta.indexOf("</protNFe>") + 10 - resposta.indexOf("<protNFe"));
    // taken out of its answer, the protocol carries the namespace it stood in
    protocolo.insert(8, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    const QByteArray esperado = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">\r\n" +
                                nota + "\r\n" + protocolo + "\r\n</nfeProc>\r\n";
    EXPECT_EQ(Coluna("XML_Envio").toUtf8(), esperado);
    EXPECT_EQ(Ler(QDir(autorizadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-procNFe.xml"))), esperado);
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(esperado).Valida);

    const QList<testsupport::PedidoAAutoridade> pedidos = sefaz.Pedidos();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_TRUE(pedidos[1].Mensagem.contains("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"));
    EXPECT_TRUE(pedidos[1].Mensagem.contains("<nRec>351000000000777</nRec>"));
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

TEST_F(EnvioNfeV2, CadaRespostaMoveORegistro)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // paralysed: the note may be sent again
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(108, "Servico Paralisado Momentaneamente"));
    auto r = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("3"));
    EXPECT_EQ(Coluna("StatusSEFAZ"), QStringLiteral("108"));
    EXPECT_TRUE(Coluna("Motivo").contains(QStringLiteral("Servico Paralisado Momentaneamente"))) << Coluna("Motivo").toStdString();
    // the authority holds it already, its query authorised: "5" without fetching
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::Recepcao2, RetEnviNFe(204, "Duplicidade de NF-e"));
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::ConsultaProtocolo, AutoridadeFalsa::RetConsSitNFe(100, kChaveDaNotaDeTeste));
    r = nfe::v2::EnviarNfeV2(ModuloDados->Empresa, *servico, Pedido());
    EXPECT_TRUE(r.Recusa.isEmpty()) << r.Recusa.toStdString();
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    EXPECT_EQ(Coluna("StatusSEFAZ"), QStringLiteral("100"));
    EXPECT_EQ(Coluna("Protocolo"), QStringLiteral("135260000000123"));
    EXPECT_EQ(r.Aviso, QString::fromUtf8(nfe::v2::kAutorizadaComProcNFeV2));
    EXPECT_EQ(Valor(QStringLiteral("select DataProtocolo from LoteEnvioNFE where ID_DadosNFE = 12")).toDateTime(),
              QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)));
    EXPECT_TRUE(Coluna("XML_Envio").contains(QStringLiteral("<nfeProc ")));
    EXPECT_EQ(Ler(QDir(autorizadas).filePath(kChaveDaNotaDeTeste + QStringLiteral("-procNFe.xml"))), Coluna("XML_Envio").toUtf8());

    // the fetch's answers, each from a record in "4"
    const struct {
        int cStat; // -1: no answer at all
        const char *status;
    } casos[] = {{105, "4"}, {106, "9"}, {108, "4"}, {301, "7"}, {999, "9"}, {-1, "4"}};
    for (const auto &c : casos) {
        Registro("4");
        if (c.cStat < 0)
            sefaz.NaoResponder(QStringLiteral("SP"), ServicoWeb::RetRecepcao2);
        else
            sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RetRecepcao2, AutoridadeFalsa::RetConsReciNFe(c.cStat, 0, kChaveDaNotaDeTeste));
        const auto b = nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, Pedido());
        EXPECT_TRUE(b.Recusa.isEmpty()) << c.cStat;
        EXPECT_EQ(Coluna("StatusInterno"), QString::fromLatin1(c.status)) << c.cStat;
    }
    Registro("6");
    EXPECT_EQ(nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, Pedido()).Recusa, QString::fromUtf8(nfe::v2::kBuscaNaoPermitidaV2));
    const std::pair<int, const char *> tabela[] = {{100, "5"}, {105, "4"}, {108, "4"}, {109, "4"}, {106, "9"}, {204, ""},
                                                   {301, "7"}, {302, "7"}, {200, "9"}, {999, "9"}, {0, "4"}, {1000, "4"}};
    for (const auto &[cStat, status] : tabela)
        EXPECT_EQ(nfe::v2::StatusDaBuscaV2(cStat), QString::fromLatin1(status)) << cStat;
}

// The record is posted first: a folder that cannot take the file is told, the protocol stays.
TEST_F(EnvioNfeV2, ArquivoQueFalhaDepoisDoRegistroGuardaOProtocolo)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    Registro("4");
    Executar(QStringLiteral("update LoteEnvioNFE set Recibo = '351000000000777', XML_Envio = :p0"),
             {QString::fromUtf8(nfe::MontarLoteEnviNFeV2(12, testsupport::NotaDeTeste()))});
    sefaz.Responder(QStringLiteral("SP"), ServicoWeb::RetRecepcao2, AutoridadeFalsa::RetConsReciNFe(104, 100, kChaveDaNotaDeTeste));
    nfe::v2::PedidoDoEnvioV2 p = Pedido();
    p.PastaDasAutorizadas = tmp.caminho(QStringLiteral("nao-existe/nem-esta"));
    const auto r = nfe::v2::BuscarResultadoV2(ModuloDados->Empresa, *servico, p);
    EXPECT_FALSE(r.Erro.isEmpty());
    EXPECT_EQ(Coluna("StatusInterno"), QStringLiteral("5"));
    EXPECT_EQ(Coluna("Protocolo"), QStringLiteral("135260000000123"));
    EXPECT_TRUE(Coluna("XML_Envio").contains(QStringLiteral("<nfeProc ")));
    EXPECT_TRUE(r.Arquivos.isEmpty());
}

} // namespace testes_envio_nfe_v2
