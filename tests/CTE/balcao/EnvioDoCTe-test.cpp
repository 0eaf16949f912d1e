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

class EnvioDoCTe : public testcte::TransportadoraNoBanco {
protected:
    void SetUp() override
    {
        TransportadoraNoBanco::SetUp();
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
        const auto gerado = cte::GerarCTe(ModuloDados->Empresa, g);
        id = gerado.IdDadosNfe;
        xmlGerado = QString::fromUtf8(gerado.Xml);
    }
    cte::PedidoDoPassoCTe Pedido(bool assinadas = true, bool autorizadas = true)
    {
        cte::PedidoDoPassoCTe p;
        p.IdDadosNfe = id;
        p.Contexto = {QStringLiteral("MG"), QStringLiteral("31"), 2, {}};
        p.PastaDasAssinadas = tmp.caminho(assinadas ? QStringLiteral("assinadas") : QStringLiteral("falta-assinadas"));
        p.PastaDasAutorizadas = tmp.caminho(autorizadas ? QStringLiteral("autorizadas") : QStringLiteral("falta-autorizadas"));
        return p;
    }
    QStringList Arquivos(const char *pasta) { return QDir(tmp.caminho(QString::fromLatin1(pasta))).entryList(QDir::Files); }
    qint64 id = 0;
    QString xmlGerado;
};

const QString kChave = QStringLiteral("31240111222333000181570010000001231123456789");

TEST_F(EnvioDoCTe, RespostasRoteirizadas)
{
    const auto &c = testsupport::CertificadoDoTitular();
    const cte::ServicoCTe servico(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    const struct {
        const char *Nome;
        int Status, Recepcao, Resultado;
        bool Assinadas, Autorizadas;
        const char *DepoisDoEnvio, *DepoisDaBusca; // nullptr: no fetch
        const char *Recibo, *Protocolo;
        QStringList NasAssinadas, NasAutorizadas;
    } casos[] = {
        {"103 e 100", 107, 103, 100, true, true, "4", "5", "311000000012345", "131240000000777",
         {kChave + QStringLiteral("-env-lot.xml")}, {kChave + QStringLiteral("-procCTe.xml")}},
        {"110 denegado", 107, 103, 110, true, true, "4", "7", "311000000012345", "131240000000777", {kChave + QStringLiteral("-env-lot.xml")}, {}},
        {"serviço paralisado", 108, 103, 100, true, true, "1", nullptr, "", "", {}, {}},
        {"lote recusado", 107, 225, 100, true, true, "9", nullptr, "", "", {}, {}},
        {"recusado mas já autorizado", 107, 204, -100, true, true, "5", nullptr, "", "131240000000777", {}, {kChave + QStringLiteral("-procCTe.xml")}},
        {"recusado e denegado", 107, 225, -110, true, true, "7", nullptr, "", "", {}, {}},
        {"paralisado na recepção", 107, 108, 100, true, true, "3", nullptr, "", "", {}, {}},
        {"busca em duplicidade e a consulta 100", 107, 103, 204, true, true, "4", "5", "311000000012345", "131240000000777",
         {kChave + QStringLiteral("-env-lot.xml")}, {kChave + QStringLiteral("-procCTe.xml")}},
        {"busca com o serviço paralisado", 107, 103, 108, true, true, "4", "4", "311000000012345", "", {kChave + QStringLiteral("-env-lot.xml")}, {}},
        {"busca recusada", 107, 103, 215, true, true, "4", "9", "311000000012345", "131240000000777", {kChave + QStringLiteral("-env-lot.xml")}, {}},
        {"arquivo do lote falha depois do 103", 107, 103, 100, false, true, "4", "5", "311000000012345", "131240000000777", {},
         {kChave + QStringLiteral("-procCTe.xml")}},
        {"arquivo autorizado falha depois do 100", 107, 103, 100, true, false, "4", "5", "311000000012345", "131240000000777",
         {kChave + QStringLiteral("-env-lot.xml")}, {}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.Nome);
        // the record as generated: an authorised case left its procCTe there
        db::Params volta;
        volta.add(db::Param(QStringLiteral("Xml"))).setValue(xmlGerado);
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '1', Recibo = null, Protocolo = null, XML_Envio = :Xml"), volta);
        for (const char *p : {"assinadas", "autorizadas"})
            for (const QString &f : Arquivos(p))
                QFile::remove(QDir(tmp.caminho(QString::fromLatin1(p))).filePath(f));
        testcte::AutoridadeCTe autoridade;
        autoridade.Responder(ServicoWebCTe::StatusServico, testcte::RetStatus(k.Status));
        autoridade.Responder(ServicoWebCTe::Recepcao, testcte::RetEnvi(k.Recepcao));
        // a negative result: the query's answer after a refused send
        if (k.Resultado > 0)
            autoridade.Responder(ServicoWebCTe::RetRecepcao, testcte::RetRecibo(k.Resultado));
        autoridade.Responder(ServicoWebCTe::Consulta, k.Resultado == -100 || k.Resultado == 204 ? testcte::RetSitAutorizado() : testcte::RetSit(k.Resultado < 0 ? -k.Resultado : 217));
        const auto envio = cte::EnviarCTe(ModuloDados->Empresa, servico, Pedido(k.Assinadas, k.Autorizadas));
        EXPECT_EQ(envio.StatusInterno.toStdString(), k.DepoisDoEnvio);
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString().toStdString(), k.DepoisDoEnvio);
        if (k.DepoisDaBusca) {
            const auto busca = cte::BuscarResultadoCTe(ModuloDados->Empresa, servico, Pedido(k.Assinadas, k.Autorizadas));
            EXPECT_EQ(busca.StatusInterno.toStdString(), k.DepoisDaBusca);
        }
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(Recibo, '') from LoteEnvioNFE")).toString().toStdString(), k.Recibo);
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(Protocolo, '') from LoteEnvioNFE")).toString().toStdString(), k.Protocolo);
        EXPECT_EQ(Arquivos("assinadas"), k.NasAssinadas);
        EXPECT_EQ(Arquivos("autorizadas"), k.NasAutorizadas);
        EXPECT_EQ(autoridade.Problemas(QByteArray::fromBase64(c.CertificadoBase64)), std::vector<std::string>{});
        if (k.Status != 107)
            EXPECT_EQ(autoridade.Chamados(), std::vector<std::string>{"CteStatusServico"});
    }
    // an authorised CT-e is not sent again
    EXPECT_THROW(cte::EnviarCTe(ModuloDados->Empresa, servico, Pedido()), EErro);
}

// "Gerar procCTe" writes the authorised document the record keeps; a record still holding the
// signed text is refused, a CT-e not authorised gets nothing, and without the authorised folder
// the file goes to the signed one.
TEST_F(EnvioDoCTe, GerarProcCTeDoRegistro)
{
    const auto &c = testsupport::CertificadoDoTitular();
    const cte::ServicoCTe servico(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    EXPECT_TRUE(cte::GerarProcCTe(ModuloDados->Empresa, Pedido()).Painel.isEmpty()) << "not authorised";
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusSEFAZ = '100'"));
    EXPECT_THROW(cte::GerarProcCTe(ModuloDados->Empresa, Pedido()), EErro);
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusSEFAZ = null"));
    testcte::AutoridadeCTe autoridade;
    autoridade.Responder(ServicoWebCTe::StatusServico, testcte::RetStatus(107));
    autoridade.Responder(ServicoWebCTe::Recepcao, testcte::RetEnvi(103));
    autoridade.Responder(ServicoWebCTe::RetRecepcao, testcte::RetRecibo(100));
    cte::EnviarCTe(ModuloDados->Empresa, servico, Pedido());
    cte::BuscarResultadoCTe(ModuloDados->Empresa, servico, Pedido(true, false));
    EXPECT_TRUE(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().contains(QStringLiteral("</cteProc>")));
    EXPECT_EQ(Arquivos("autorizadas"), QStringList{});
    cte::PedidoDoPassoCTe semAutorizadas = Pedido();
    semAutorizadas.PastaDasAutorizadas.clear();
    for (const auto &p : {Pedido(), semAutorizadas})
        EXPECT_EQ(cte::GerarProcCTe(ModuloDados->Empresa, p).Painel, QStringList{QStringLiteral("Arquivo XML com procCTe foi gerado com sucesso")});
    EXPECT_EQ(Arquivos("autorizadas"), QStringList{kChave + QStringLiteral("-procCTe.xml")});
    EXPECT_TRUE(Arquivos("assinadas").contains(kChave + QStringLiteral("-procCTe.xml")));
    QFile f(QDir(tmp.caminho(QStringLiteral("autorizadas"))).filePath(kChave + QStringLiteral("-procCTe.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(nfe::VerificarAssinaturaXml(f.readAll()).Valida);
}

} // namespace
