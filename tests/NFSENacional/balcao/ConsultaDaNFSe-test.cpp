// "Consultar NFSe" on a real company against the stub: found, found cancelled (the status stays
// "6") and not found; the QR picture stored only when the document has none; the statuses that
// cannot be queried.
#include "NFSENacional/balcao/ConsultaDaNFSe.h"
#include "NFSENacional/servico/QrCodeNFSe.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/CertificadoNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "tests/NFSENacional/servico/SefinNacional.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"
#include "tests/nfe/support/CertificadoDeTeste.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace nfsenacional;
using testnfse::kChaveNFSe;

namespace {

// The fixture adds what a query needs to the company database: Linha leaves one send row linked to
// document 123 in a chosen status, servico_ does the asking, and Valor reads back what the query
// left in the tables.
class ConsultaDaNFSe : public testnfse::NotaDeServicoNoBanco {
protected:
    // Gives the first column of the first row, or a null QVariant when there is no row, so a
    // missing row and a null column look alike to the caller.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    // Other rows are deleted first, so later reads of LoteEnvioNFE need no where clause. The row
    // and the document must carry the same id, 7, which is what links them.
    static void Linha(const char *status, bool comQrCode)
    {
        ModuloDados->Empresa.execute(QStringLiteral("delete from LoteEnvioNFE"));
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (7, '%1', '%2')").arg(QLatin1String(status), kChaveNFSe));
        db::Params p;
        // The null value clears the picture a previous case may have stored. "antiga" is no image,
        // just bytes that show whether the query overwrote them.
        p.add(db::Param(QStringLiteral("Qr"))).setValue(comQrCode ? QVariant(QByteArray("antiga")) : QVariant());
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DadosNFE = 7, QrCodeNFCe = :Qr where NUMINT = 123"), p);
    }
    ServicoNFSeNacional servico_{[] {
        const auto &c = testsupport::CertificadoDoTitular();
        return nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha);
    }()};
};

} // namespace

TEST_F(ConsultaDaNFSe, SoInformaEGuardaOQrCodeQueFalta)
{
    const QByteArray nfse = "/nfse/" + kChaveNFSe.toLatin1();
    const QJsonObject achada{{"chaveAcesso", kChaveNFSe}, {"nfseXmlGZipB64", testnfse::NFSeGzipB64(kChaveNFSe, 42)}};
    struct Caso {
        const char *Nome;
        int StatusNFSe, StatusCancelamento;
        bool ComQrCode;
        const char *Linha1, *Linha3;
        bool GuardaQrCode;
    } casos[] = {
        {"encontrada", 200, 404, false, "Consulta NFSe realizada com sucesso", "Nota Fiscal número 42 encontra-se no Ambiente de Dados Nacional", true},
        {"cancelada", 200, 200, true, "Consulta NFSe realizada com sucesso",
         "Nota Fiscal número 42 encontra-se CANCELADA no Ambiente de Dados Nacional", false},
        {"não encontrada", 404, 404, false, "Ocorreu um erro ao consultar esta Nota Fiscal", "E1001 - Não encontrada - ", false},
    };
    for (const auto &c : casos) {
        Linha("6", c.ComQrCode);
        // A stub for each case, so an answer scripted for one case cannot reply in the next.
        testnfse::SefinNacional sefin;
        sefin.Responder(nfse, c.StatusNFSe,
                        c.StatusNFSe == 200 ? achada
                                            : QJsonObject{{"erros", QJsonArray{QJsonObject{{"Codigo", "E1001"}, {"Descricao", QString::fromUtf8("Não encontrada")}}}}});
        // This path separates the first two cases: both find the NFS-e with 200, but 200 here too
        // makes the panel say CANCELADA, while 404 leaves it simply found.
        sefin.Responder(nfse + "/eventos/101101/1", c.StatusCancelamento, QJsonObject{});
        const ResultadoDaConsulta r = ConsultarNFSeDoDocumento(ModuloDados->Empresa, servico_, 123, QStringLiteral("2"), 5);
        EXPECT_EQ(r.Painel.value(0), QString::fromUtf8(c.Linha1)) << c.Nome;
        EXPECT_EQ(r.Painel.value(2), QString::fromUtf8(c.Linha3)) << c.Nome;
        // it only reports: a cancelled NFS-e stays issued here
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("6")) << c.Nome;
        const QByteArray qr = Valor(QStringLiteral("select QrCodeNFCe from DOCREC where NUMINT = 123")).toByteArray();
        // "encontrada" starts with no picture and must end with the generated one. "cancelada" is
        // found too but must keep "antiga", and "não encontrada" must stay empty.
        if (c.GuardaQrCode)
            EXPECT_EQ(qr, ImagemDoQrCodeNFSe(QStringLiteral("2"), kChaveNFSe)) << c.Nome;
        else
            EXPECT_EQ(qr, c.ComQrCode ? QByteArray("antiga") : QByteArray()) << c.Nome;
    }
    for (const char *status : {"0", "1", "9"}) {
        Linha(status, false);
        testnfse::SefinNacional sefin;
        try {
            ConsultarNFSeDoDocumento(ModuloDados->Empresa, servico_, 123, QStringLiteral("2"), 5);
            ADD_FAILURE() << status;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(kConsultaSoDeNFSeEmitida)) << status;
        }
        // The refusal has to come before any call: the stub is listening and must have received
        // nothing.
        EXPECT_TRUE(sefin.Pedidos().isEmpty()) << status;
    }
}
