// "Enviar" and "Buscar Resultado" on a real company against the stub authority, as a table of
// scripted answers: what the row becomes, which services were called, which files are on disk;
// an answer is posted before its file, and a file that cannot be written leaves no part.
#include "CTE/balcao/EnvioDoCTe.h"
#include "CTE/balcao/GeracaoDoCTe.h"
#include "CTE/servico/AutoridadeCTe.h"
#include "CTE/xml/TransportadoraNoBanco.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/support/CertificadoDeTeste.h"

#include "platform/db/Param.h"

#include <QDir>
#include <QFile>

namespace {

using cte::ServicoWebCTe;

// Each test starts from a CT-e that was really generated from document 77, with its row in
// LoteEnvioNFE and three empty folders besides the generated file. Pedido describes one step on
// that row, the scripted authority answers it, and the test then compares the row, the panel and
// the folders. The generated text is kept so that a test can wind the row back without generating
// again.
class EnvioDoCTe : public testcte::TransportadoraNoBanco {
protected:
    void SetUp() override
    {
        TransportadoraNoBanco::SetUp();
        // The base may have skipped or failed without stopping this function, and nothing below
        // works without ModuloDados.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        for (const char *p : {"geradas", "assinadas", "autorizadas"})
            QDir().mkpath(tmp.caminho(QString::fromLatin1(p)));
        cte::PedidoDeGeracaoCTe g;
        g.Filial = QStringLiteral("01");
        g.Numint = 77;
        g.NumerarNotas = true;
        g.PastaDaGeracao = tmp.caminho(QStringLiteral("geradas"));
        g.cCT = QStringLiteral("12345678");
        // The tests read and update LoteEnvioNFE without a where clause, so they count on this
        // being its only row.
        const auto gerado = cte::GerarCTe(ModuloDados->Empresa, g);
        id = gerado.IdDadosNfe;
        xmlGerado = QString::fromUtf8(gerado.Xml);
    }
    // A false flag names a folder that SetUp does not create. The write of that file then fails
    // while the rest of the step runs as usual.
    cte::PedidoDoPassoCTe Pedido(bool assinadas = true, bool autorizadas = true)
    {
        cte::PedidoDoPassoCTe p;
        p.IdDadosNfe = id;
        p.Contexto = {QStringLiteral("MG"), QStringLiteral("31"), 2, {}};
        p.PastaDasAssinadas = tmp.caminho(assinadas ? QStringLiteral("assinadas") : QStringLiteral("falta-assinadas"));
        p.PastaDasAutorizadas = tmp.caminho(autorizadas ? QStringLiteral("autorizadas") : QStringLiteral("falta-autorizadas"));
        return p;
    }
    // Reads the real folder, even when the request named a missing one. An empty list in those
    // cases shows that the file was not written elsewhere under this root's folder.
    QStringList Arquivos(const char *pasta) { return QDir(tmp.caminho(QString::fromLatin1(pasta))).entryList(QDir::Files); }
    qint64 id = 0;
    QString xmlGerado;
};

// The key the generation must arrive at from document 77 and the fixed cCT; the expected file
// names are built on it.
const QString kChave = QStringLiteral("31240111222333000181570010000001231123456789");

const QString kComProcCTe =
    QString::fromUtf8("O CTe já está Autorizado, e o ProcCTe foi gerado com sucesso. Não haverá necessidade de Buscar Resultado");
const QString kSemRecibo = QString::fromUtf8("O CTe já está Autorizado, porém o ProcCTe não será gerado porque o Recibo do Lote não foi informado "
                                             "corretamente por problemas de conexão.");

// The query of an authorised CT-e that brings its protocol but not its protCTe.
QByteArray RetSitSemProtCTe()
{
    // The code says authorised and the protocol is there, but without a protCTe element there is
    // nothing to build the procCTe from. This drives the rows that end in "5" with no file in the
    // authorised folder.
    return "<retConsSitCTe versao=\"2.00\"><tpAmb>2</tpAmb><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>"
           "<infProt><nProt>131240000000777</nProt></infProt></retConsSitCTe>";
}

// The codes' tables: which row each answer takes, the status it gives ("" keeps the row's), what
// it writes besides and the fetch's summary; "?" asks the query.
TEST(CodigosDoCTe, CadaRespostaPelaSuaLinha)
{
    using namespace cte::escreve;
    enum Passo { Envio, ConsultaDoEnvio, Busca, Duplicidade };
    // ProtCTe counts only for the two query steps; the other two functions are not given it. The
    // fetch rows 199, 200, 999 and 1000 test the edges of the refusal range: 200 and 999 give "9",
    // while 199 and 1000 leave the CT-e waiting at "4". Code 204 lies inside that range but goes
    // to the query instead.
    const struct {
        Passo P;
        int Codigo;
        bool ProtCTe;
        const char *Status;
        unsigned Escreve;
        const char *Resumo;
    } casos[] = {
        {Envio, 103, false, "4", Recibo, ""},
        {Envio, 108, false, "3", SemRecibo, ""},
        {Envio, 109, false, "3", SemRecibo, ""},
        {Envio, 100, false, "", Consulta, ""},
        {Envio, 225, false, "", Consulta, ""},
        {Envio, -1, false, "", Consulta, ""},
        {ConsultaDoEnvio, 100, true, "5", SemRecibo | Protocolo | ProcCTe, ""},
        {ConsultaDoEnvio, 100, false, "5", SemRecibo | Protocolo, ""},
        {ConsultaDoEnvio, 110, false, "7", SemRecibo, ""},
        {ConsultaDoEnvio, 101, false, "9", SemRecibo, ""},
        {ConsultaDoEnvio, 217, true, "9", SemRecibo, ""},
        {Busca, 100, false, "5", Protocolo | ProcCTe, "Busca realizada com sucesso"},
        {Busca, 105, false, "4", 0, ""},
        {Busca, 106, false, "9", 0, ""},
        {Busca, 108, false, "4", 0, ""},
        {Busca, 109, false, "4", 0, ""},
        {Busca, 110, false, "7", 0, ""},
        {Busca, 204, false, "", Consulta, ""},
        {Busca, 199, false, "4", 0, ""},
        {Busca, 200, false, "9", 0, ""},
        {Busca, 999, false, "9", 0, ""},
        {Busca, 1000, false, "4", 0, ""},
        {Busca, 0, false, "4", 0, ""},
        {Busca, -5, false, "4", 0, ""},
        {Duplicidade, 100, true, "5", Protocolo | ProcCTe, "CTe em duplicidade. Protocolo e ProcCTe obtido através de CriaProcCTe"},
        {Duplicidade, 100, false, "5", Protocolo | SemRecibo, "CTe em duplicidade. Protocolo obtido através de ConsultaCTe"},
        {Duplicidade, 200, false, "", 0, ""},
        {Duplicidade, 201, false, "", 0, "CTe em duplicidade. Erro na obtenção do Protocolo através de ConsultaCTe"},
        {Duplicidade, 110, false, "", 0, ""},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(::testing::Message() << k.P << " " << k.Codigo << (k.ProtCTe ? " com protCTe" : ""));
        // The step chooses the table. For example, {Busca, 204} reads EfeitoDaBusca(204), which
        // must give no status and ask for the query, while {Duplicidade, 100, true} passes the
        // flag on and must give "5" with protocol and procCTe.
        const cte::EfeitoDoCodigo &e = k.P == Envio             ? cte::EfeitoDoEnvio(k.Codigo)
                                       : k.P == ConsultaDoEnvio ? cte::EfeitoDaConsultaDoEnvio(k.Codigo, k.ProtCTe)
                                       : k.P == Busca           ? cte::EfeitoDaBusca(k.Codigo)
                                                                : cte::EfeitoDaConsultaDaDuplicidade(k.Codigo, k.ProtCTe);
        // A null status is turned into "" first, because EXPECT_STREQ holds a null pointer and an
        // empty string to be different.
        EXPECT_STREQ(e.Status ? e.Status : "", k.Status);
        EXPECT_EQ(e.Escreve, k.Escreve);
        EXPECT_STREQ(e.Resumo ? e.Resumo : "", k.Resumo);
        // an authorised CT-e is told in a box, with or without its procCTe
        EXPECT_EQ(e.Advertencia != nullptr, (k.P == ConsultaDoEnvio && k.Codigo == 100) || (k.P == Duplicidade && k.Codigo == 100 && !k.ProtCTe));
    }
}

TEST_F(EnvioDoCTe, RespostasRoteirizadas)
{
    const auto &c = testsupport::CertificadoDoTitular();
    // One service with the holder's certificate serves the whole table; what changes from case to
    // case is the authority and the row.
    const cte::ServicoCTe servico(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    const QString lote = kChave + QStringLiteral("-env-lot.xml"), proc = kChave + QStringLiteral("-procCTe.xml");
    const struct {
        const char *Nome;
        // The codes answered by the status service, the reception and the fetch. A negative
        // Resultado leaves the fetch unscripted and gives the query's code instead: -110 makes the
        // query answer 110.
        int Status, Recepcao, Resultado;
        // Whether the signed and the authorised folders exist for this case. With either missing,
        // the expected status, receipt and protocol are the same as in the first row, and only the
        // file is absent.
        bool Assinadas, Autorizadas;
        const char *DepoisDoEnvio, *DepoisDaBusca; // nullptr: no fetch
        const char *Recibo, *Protocolo;
        QStringList NasAssinadas, NasAutorizadas;
        const char *Texto = nullptr;  // how the record's text ends after the send; nullptr: as generated
        QStringList Advertencias = {};
        const char *Resumo = "";      // the fetch's summary line
        QByteArray Consulta = {};     // the query's answer, when not the one the codes choose
    } casos[] = {
        {"103 e 100", 107, 103, 100, true, true, "4", "5", "311000000012345", "131240000000777", {lote}, {proc}, "</enviCTe>", {},
         "Busca realizada com sucesso"},
        {"110 denegado", 107, 103, 110, true, true, "4", "7", "311000000012345", "", {lote}, {}, "</enviCTe>"},
        {"serviço paralisado", 108, 103, 100, true, true, "1", nullptr, "", "", {}, {}},
        {"lote recusado", 107, 225, 100, true, true, "9", nullptr, "", "", {lote}, {}, "</enviCTe>"},
        {"recusado mas já autorizado", 107, 204, -100, true, true, "5", nullptr, "", "131240000000777", {lote}, {proc}, "</cteProc>", {kComProcCTe}},
        {"recusado, autorizado sem protCTe na consulta", 107, 204, -100, true, true, "5", nullptr, "", "131240000000777", {lote}, {}, "</enviCTe>",
         {kSemRecibo}, "", RetSitSemProtCTe()},
        {"recusado e denegado", 107, 225, -110, true, true, "7", nullptr, "", "", {lote}, {}, "</enviCTe>"},
        {"paralisado na recepção", 107, 108, 100, true, true, "3", nullptr, "", "", {lote}, {}, "</enviCTe>"},
        {"busca em duplicidade e a consulta 100", 107, 103, 204, true, true, "4", "5", "311000000012345", "131240000000777", {lote}, {proc},
         "</enviCTe>", {}, "CTe em duplicidade. Protocolo e ProcCTe obtido através de CriaProcCTe"},
        {"busca em duplicidade, a consulta 100 sem protCTe", 107, 103, 204, true, true, "4", "5", "", "131240000000777", {lote}, {}, "</enviCTe>",
         {kSemRecibo}, "CTe em duplicidade. Protocolo obtido através de ConsultaCTe", RetSitSemProtCTe()},
        {"busca em duplicidade e a consulta recusada", 107, 103, 204, true, true, "4", "4", "311000000012345", "", {lote}, {}, "</enviCTe>", {},
         "CTe em duplicidade. Erro na obtenção do Protocolo através de ConsultaCTe", testcte::RetSit(217)},
        {"busca com o serviço paralisado", 107, 103, 108, true, true, "4", "4", "311000000012345", "", {lote}, {}, "</enviCTe>"},
        {"busca recusada", 107, 103, 215, true, true, "4", "9", "311000000012345", "", {lote}, {}, "</enviCTe>"},
        {"arquivo do lote falha depois do 103", 107, 103, 100, false, true, "4", "5", "311000000012345", "131240000000777", {}, {proc},
         "</enviCTe>", {}, "Busca realizada com sucesso"},
        {"arquivo autorizado falha depois do 100", 107, 103, 100, true, false, "4", "5", "311000000012345", "131240000000777", {lote}, {},
         "</enviCTe>", {}, "Busca realizada com sucesso"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.Nome);
        // the record as generated: an authorised case left its procCTe there
        db::Params volta;
        volta.add(db::Param(QStringLiteral("Xml"))).setValue(xmlGerado);
        // The cases share one row, so status, receipt, protocol and text all go back. Otherwise a
        // case following an authorised one would start at "5" and its send would be refused.
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '1', Recibo = null, Protocolo = null, XML_Envio = :Xml"), volta);
        // Files left by the previous case would otherwise show up in the exact folder lists
        // compared below.
        for (const char *p : {"assinadas", "autorizadas"})
            for (const QString &f : Arquivos(p))
                QFile::remove(QDir(tmp.caminho(QString::fromLatin1(p))).filePath(f));
        // A new authority for each case, so that the calls and problems it has recorded belong to
        // this case alone.
        testcte::AutoridadeCTe autoridade;
        autoridade.Responder(ServicoWebCTe::StatusServico, testcte::RetStatus(k.Status));
        autoridade.Responder(ServicoWebCTe::Recepcao, testcte::RetEnvi(k.Recepcao));
        // a negative result: the query's answer after a refused send
        if (k.Resultado > 0)
            autoridade.Responder(ServicoWebCTe::RetRecepcao, testcte::RetRecibo(k.Resultado));
        // The case's own answer comes first, then the authorised one for -100 and 204, then a
        // plain code. With -110 that is RetSit(110), and the row ends at "7". With 225 and a
        // positive 100 it is RetSit(217), so the refusal stands and the row ends at "9".
        autoridade.Responder(ServicoWebCTe::Consulta, !k.Consulta.isEmpty()                         ? k.Consulta
                                                      : k.Resultado == -100 || k.Resultado == 204 ? testcte::RetSitAutorizado()
                                                                                                  : testcte::RetSit(k.Resultado < 0 ? -k.Resultado : 217));
        const auto envio = cte::EnviarCTe(ModuloDados->Empresa, servico, Pedido(k.Assinadas, k.Autorizadas));
        // The status is checked both in what the step returns and in the row, since one could
        // change without the other.
        EXPECT_EQ(envio.StatusInterno.toStdString(), k.DepoisDoEnvio);
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString().toStdString(), k.DepoisDoEnvio);
        // the send's three texts under their names; the request is the signed batch
        ASSERT_GE(envio.Painel.size(), 6);
        // The panel alternates name and text: names at 0, 2 and 4, each followed by its text,
        // which puts the request at 5.
        EXPECT_EQ(envio.Painel.mid(0, 1) + envio.Painel.mid(2, 1) + envio.Painel.mid(4, 1),
                  (QStringList{QStringLiteral("msgResultado:"), QStringLiteral("msgRetWS:"), QStringLiteral("msgDados:")}));
        // Read before the fetch, which may replace the batch with the authorised document.
        const QString texto = Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().trimmed();
        if (k.Texto) {
            EXPECT_TRUE(texto.endsWith(QString::fromLatin1(k.Texto))) << texto.right(40).toStdString();
            // The panel keeps the request as it was sent, even in the case where the record
            // already ends in "</cteProc>".
            EXPECT_TRUE(envio.Painel.at(5).endsWith(QStringLiteral("</enviCTe>")));
        } else {
            // With the service stopped nothing was signed into the record, so the generated text
            // must be intact and ready for another send.
            EXPECT_EQ(texto, xmlGerado.trimmed());
        }
        // The send's warnings come first and the fetch's are added after them, so the expected
        // list covers both steps in order.
        QStringList advertencias = envio.Advertencias;
        if (k.DepoisDaBusca) {
            // Runs on the row exactly as the send left it, with the same folders. The receipt
            // comes from the record and not from the request.
            const auto busca = cte::BuscarResultadoCTe(ModuloDados->Empresa, servico, Pedido(k.Assinadas, k.Autorizadas));
            EXPECT_EQ(busca.StatusInterno.toStdString(), k.DepoisDaBusca);
            EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString().toStdString(), k.DepoisDaBusca);
            // the fetch's texts, its summary between blank lines, then the query's
            ASSERT_GE(busca.Painel.size(), 9);
            EXPECT_EQ(busca.Painel.mid(3, 3), (QStringList{QString(), QString::fromUtf8(k.Resumo), QString()}));
            // Only a 204 leads the fetch on to the query, so the text at 6 is filled in those
            // cases and empty in the others.
            EXPECT_EQ(busca.Painel.at(6).isEmpty(), k.Resultado != 204);
            advertencias << busca.Advertencias;
        }
        EXPECT_EQ(advertencias, k.Advertencias);
        // A null receipt and an empty one count as equal here. In the duplicate cases the receipt
        // stays when the query brings the protCTe or refuses, and is cleared when it brings the
        // protocol alone.
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(Recibo, '') from LoteEnvioNFE")).toString().toStdString(), k.Recibo);
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(Protocolo, '') from LoteEnvioNFE")).toString().toStdString(), k.Protocolo);
        // The whole list is compared, so a partial or extra file fails the case just as a missing
        // one does.
        EXPECT_EQ(Arquivos("assinadas"), k.NasAssinadas);
        EXPECT_EQ(Arquivos("autorizadas"), k.NasAutorizadas);
        // The stub is handed the holder's certificate to judge the requests it received; an empty
        // list means it found nothing wrong in them.
        EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(c.CertificadoBase64)), std::vector<std::string>{});
        // A stopped service must end the send at the status call, before any batch goes out.
        if (k.Status != 107)
            EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{"CteStatusServico"});
    }
    // an authorised CT-e is not sent again
    EXPECT_THROW(cte::EnviarCTe(ModuloDados->Empresa, servico, Pedido()), EErro);
}

// A CT-e sent again after the authority stopped ("3") goes out as the CT-e itself, not inside
// the batch the record keeps; the fetch is refused, with the desk's text, without a receipt or
// without the signed CT-e, and admitted again from "5".
TEST_F(EnvioDoCTe, ReenvioEBuscaPeloQueORegistroGuarda)
{
    const auto &c = testsupport::CertificadoDoTitular();
    const cte::ServicoCTe servico(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    // One authority lives through the whole test; Responder replaces the answer of a service
    // between steps, and the problems pile up over the sends.
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::StatusServico, testcte::RetStatus(107));
    autoridade.Responder(ServicoWebCTe::Recepcao, testcte::RetEnvi(108));
    const QString recusa = QString::fromUtf8("O status atual deste CTe não permite que a busca de resultado seja executada");
    // Gives the refusal's text, or an empty string when the fetch goes through. An admitted fetch
    // therefore fails the comparison with the expected text.
    const auto recusada = [&] {
        try {
            cte::BuscarResultadoCTe(ModuloDados->Empresa, servico, Pedido());
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        // Spelled out as QString() because the lambda's return type is deduced, and a bare {}
        // would not compile here.
        return QString();
    };
    EXPECT_EQ(recusada(), recusa) << "generated, no receipt";
    // Reception answers 108, so the row goes to "3" and its text is now the batch. That is the
    // starting point the next send has to cope with.
    EXPECT_EQ(cte::EnviarCTe(ModuloDados->Empresa, servico, Pedido()).StatusInterno, QStringLiteral("3"));
    autoridade.Responder(ServicoWebCTe::Recepcao, testcte::RetEnvi(103));
    EXPECT_EQ(cte::EnviarCTe(ModuloDados->Empresa, servico, Pedido()).StatusInterno, QStringLiteral("4"));
    // Covers both sends, so a batch placed inside another batch by the second one would have to
    // show up here.
    EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(c.CertificadoBase64)), std::vector<std::string>{});
    // a receipt beside a text generated again is not fetched with
    const auto gerado = [this](const char *status) {
        db::Params p;
        p.add(db::Param(QStringLiteral("Xml"))).setValue(xmlGerado);
        // Only the status goes through arg(); the document is bound as a parameter, so its quotes
        // and percent signs do not disturb the statement.
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '%1', XML_Envio = :Xml").arg(QString::fromLatin1(status)), p);
    };
    gerado("1");
    EXPECT_EQ(recusada(), recusa);
    // sent again, the batch kept; refused once the row is past "5"
    EXPECT_EQ(cte::EnviarCTe(ModuloDados->Empresa, servico, Pedido()).StatusInterno, QStringLiteral("4"));
    // The row still has its receipt and its batch, so here the status alone causes the refusal.
    for (const char *status : {"6", "7", "9"}) {
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '%1'").arg(QString::fromLatin1(status)));
        EXPECT_EQ(recusada(), recusa) << status;
    }
    // authorised, fetched again: still authorised, its document rebuilt from the one it keeps
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '4'"));
    // The fetch's answer is scripted only now, since the attempts before this were meant to be
    // refused.
    autoridade.Responder(ServicoWebCTe::RetRecepcao, testcte::RetRecibo(100));
    EXPECT_EQ(cte::BuscarResultadoCTe(ModuloDados->Empresa, servico, Pedido()).StatusInterno, QStringLiteral("5"));
    // The second fetch starts from "5" with the authorised document in the record, no longer the
    // batch, and has to take the signed CT-e out of it.
    EXPECT_EQ(cte::BuscarResultadoCTe(ModuloDados->Empresa, servico, Pedido()).StatusInterno, QStringLiteral("5"));
    const QByteArray procCTe = Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().toUtf8();
    // The space after the name keeps the count to the CT-e's own opening tag. Two would mean that
    // the earlier document was wrapped again whole.
    EXPECT_EQ(procCTe.count("<CTe "), 1);
    // Rebuilding must carry the signed part over unchanged, or the signature would no longer
    // verify.
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(procCTe).Valida);
    // Only the status goes back; the receipt and the authorised document stay, and those are what
    // the fetch works from.
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '0'"));
    EXPECT_EQ(cte::BuscarResultadoCTe(ModuloDados->Empresa, servico, Pedido()).StatusInterno, QStringLiteral("5")) << "admitted from 0";
}

// "Gerar procCTe" writes the authorised document the record keeps; a record still holding the
// signed text is refused, a CT-e not authorised gets nothing, and without the authorised folder
// the file goes to the signed one.
TEST_F(EnvioDoCTe, GerarProcCTeDoRegistro)
{
    const auto &c = testsupport::CertificadoDoTitular();
    const cte::ServicoCTe servico(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    // Without an authorised code in StatusSEFAZ the call returns an empty panel; it does not
    // throw.
    EXPECT_TRUE(cte::GerarProcCTe(ModuloDados->Empresa, Pedido()).Painel.isEmpty()) << "not authorised";
    // Marks the row authorised while it still holds the generated text. The code alone must not be
    // enough to write a procCTe file.
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusSEFAZ = '100'"));
    EXPECT_THROW(cte::GerarProcCTe(ModuloDados->Empresa, Pedido()), EErro);
    // Takes the made-up code away again, so that the one used further on comes from the real send
    // and fetch.
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusSEFAZ = null"));
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::StatusServico, testcte::RetStatus(107));
    autoridade.Responder(ServicoWebCTe::Recepcao, testcte::RetEnvi(103));
    autoridade.Responder(ServicoWebCTe::RetRecepcao, testcte::RetRecibo(100));
    cte::EnviarCTe(ModuloDados->Empresa, servico, Pedido());
    // The authorised folder is missing for this fetch, so the document reaches the record but no
    // file is written. Any file found later must therefore come from GerarProcCTe.
    cte::BuscarResultadoCTe(ModuloDados->Empresa, servico, Pedido(true, false));
    EXPECT_TRUE(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().contains(QStringLiteral("</cteProc>")));
    EXPECT_EQ(Arquivos("autorizadas"), QStringList{});
    // An empty path is a different case from the folder that does not exist: it means none is
    // configured, and the file then goes to the signed folder.
    cte::PedidoDoPassoCTe semAutorizadas = Pedido();
    semAutorizadas.PastaDasAutorizadas.clear();
    // The first request must write to the authorised folder and the second to the signed one; both
    // report the same success.
    for (const auto &p : {Pedido(), semAutorizadas})
        EXPECT_EQ(cte::GerarProcCTe(ModuloDados->Empresa, p).Painel, QStringList{QStringLiteral("Arquivo XML com procCTe foi gerado com sucesso")});
    EXPECT_EQ(Arquivos("autorizadas"), QStringList{kChave + QStringLiteral("-procCTe.xml")});
    // Looks for the one name and not the whole list, because the send has already left its batch
    // file in this folder.
    EXPECT_TRUE(Arquivos("assinadas").contains(kChave + QStringLiteral("-procCTe.xml")));
    QFile f(QDir(tmp.caminho(QStringLiteral("autorizadas"))).filePath(kChave + QStringLiteral("-procCTe.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Verified on the bytes read back from disk, so a change of encoding or text on the way from
    // the record to the file would also be caught.
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(f.readAll()).Valida);
}

} // namespace
