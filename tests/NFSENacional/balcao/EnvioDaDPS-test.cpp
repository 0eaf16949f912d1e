// "Enviar DPS" on a real company against the stub of the national system, as a table of scripted
// answers: issued with its number and QR code, "E0014" found by the queries, refused, and no
// answer in time; each with the rows it leaves.
#include "NFSENacional/balcao/EnvioDaDPS.h"
#include "NFSENacional/servico/QrCodeNFSe.h"
#include "nfe/servico/CertificadoNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "tests/NFSENacional/servico/LeituraDoQrCode.h"
#include "tests/NFSENacional/servico/SefinNacional.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"
#include "tests/nfe/support/CertificadoDeTeste.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nfsenacional;
using testnfse::kChaveNFSe;

namespace {

// The fixture runs whole sends against the stub. Valor reads what a send left in LoteEnvioNFE and
// DOCREC, and pasta_ is a temporary folder handed to each send and removed with the fixture.
class EnvioDaDPS : public testnfse::NotaDeServicoNoBanco {
protected:
    // Statements here carry no where clause on LoteEnvioNFE, so they are meaningful only while the
    // table holds one row. No row gives a null QVariant, which converts to 0 or an empty string.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    QTemporaryDir pasta_;
};

// The number travels only inside the compressed XML, not as a JSON field, so a test that sees 42
// in NUMDOC proves that the send unpacked the document.
QJsonObject Emitida(qint64 numero)
{
    return QJsonObject{{"chaveAcesso", kChaveNFSe},
                       {"dataHoraProcessamento", "2026-03-10T09:16:00-03:00"},
                       {"nfseXmlGZipB64", testnfse::NFSeGzipB64(kChaveNFSe, numero)}};
}

// One error in the list form the service answers with. Erro("E0312") should reach the panel joined
// as "E0312 - Recusa - Detalhe".
QJsonObject Erro(const char *codigo)
{
    return QJsonObject{{"erros", QJsonArray{QJsonObject{{"Codigo", codigo}, {"Descricao", "Recusa"}, {"Complemento", "Detalhe"}}}}};
}

} // namespace

TEST_F(EnvioDaDPS, RespostasRoteirizadasEOQueFicaNoBanco)
{
    const auto &c = testsupport::CertificadoDoTitular();
    const ServicoNFSeNacional servico(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    // The id GerarDPS gives document 123. It must match exactly, because the stub answers the
    // "/dps/" query by path, and another id would turn "E0014 encontrada" into a case that finds
    // nothing.
    const QByteArray id = "DPS310620021122233300018100001000000000000123";
    struct Resposta {
        QByteArray Caminho;
        int Status;
        QJsonObject Corpo;
        int DemoraMs = 0;
    };
    // Chamadas counts the requests the stub must receive. After "E0014" the send asks for the DPS
    // by its id and, if that gives a key, for the NFS-e itself: three calls when found, two when
    // the "/dps/" query has no scripted answer. A plain refusal such as "E0312" makes no further
    // query, and neither does a timeout. Numero 0 means that no NFS-e number may be stored.
    struct Caso {
        const char *Nome;
        std::vector<Resposta> Respostas;
        const char *Status;
        qint64 Numero;
        int Chamadas;
        const char *Linha3;
    } casos[] = {
        {"aceita", {{"/nfse", 201, Emitida(42)}}, "6", 42, 1, ""},
        {"E0014 encontrada",
         {{"/nfse", 400, Erro("E0014")}, {"/dps/" + id, 200, QJsonObject{{"chaveAcesso", kChaveNFSe}}}, {"/nfse/" + kChaveNFSe.toLatin1(), 200, Emitida(43)}},
         "6", 43, 3, "NFSe número 43 já havia sido gerada e os dados foram atualizados"},
        {"E0014 não encontrada", {{"/nfse", 400, Erro("E0014")}}, "1", 0, 2, "E0014 - Recusa - Detalhe"},
        {"recusada", {{"/nfse", 400, Erro("E0312")}}, "9", 0, 1, "E0312 - Recusa - Detalhe"},
        {"sem resposta", {{"/nfse", 201, Emitida(42), 3000}}, "1", 0, 1, ""},
    };
    for (const auto &caso : casos) {
        // No row is left for the send to start from, so the single row counted below is one that
        // the send itself generated.
        ModuloDados->Empresa.execute(QStringLiteral("delete from LoteEnvioNFE"));
        // Number, link and picture are cleared too, or the values of an issued case would still be
        // there when the next one checks that nothing was stored.
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DadosNFE = null, NUMDOC = null, QrCodeNFCe = null where NUMINT = 123"));
        testnfse::SefinNacional sefin;
        for (const auto &r : caso.Respostas)
            sefin.Responder(r.Caminho, r.Status, r.Corpo, r.DemoraMs);
        const ResultadoDoEnvioDPS r =
            EnviarDPSDoDocumento(ModuloDados->Empresa, servico, {123, pasta_.path(), QStringLiteral("2"), 1});
        EXPECT_EQ(r.Status, QString::fromLatin1(caso.Status)) << caso.Nome;
        EXPECT_EQ(sefin.Pedidos().size(), caso.Chamadas) << caso.Nome;
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 1) << caso.Nome;
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QString::fromLatin1(caso.Status)) << caso.Nome;
        // QStringList::value gives an empty string past the end, so an expected "" accepts both an
        // empty third line and a panel without one.
        EXPECT_EQ(r.Painel.value(2), QString::fromUtf8(caso.Linha3)) << caso.Nome;
        // coalesce turns the cleared NUMDOC into 0, the value the table uses for cases without a
        // number.
        const QString numero = Valor(QStringLiteral("select coalesce(NUMDOC, 0) from DOCREC where NUMINT = 123")).toString();
        EXPECT_EQ(numero.toLongLong(), caso.Numero) << caso.Nome;
        const QByteArray qr = Valor(QStringLiteral("select QrCodeNFCe from DOCREC where NUMINT = 123")).toByteArray();
        if (caso.Numero) {
            // With one call the NFS-e came from the send itself. With three it was recovered after
            // "E0014", so the first line still tells of a problem although the row is saved as
            // issued, and the third line explains the recovery.
            EXPECT_EQ(r.Painel.value(0), caso.Chamadas == 1 ? QStringLiteral("NFSe número 42 foi gerada com sucesso")
                                                            : QStringLiteral("Ocorreu um problema ao tentar enviar este DPS"))
                << caso.Nome;
            // Generation puts the DPS id in Chave, so finding the access key here shows that the
            // send replaced it.
            EXPECT_EQ(Valor(QStringLiteral("select Chave from LoteEnvioNFE")).toString(), kChaveNFSe) << caso.Nome;
            EXPECT_EQ(Valor(QStringLiteral("select Motivo from LoteEnvioNFE")).toString(), QStringLiteral("Nota Fiscal gerada com sucesso")) << caso.Nome;
            EXPECT_EQ(Valor(QStringLiteral("select StatusSEFAZ from LoteEnvioNFE")).toString(), QStringLiteral("100")) << caso.Nome;
            EXPECT_TRUE(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().contains(QStringLiteral("<nNFSe>")));
            // the picture of this NFS-e's own address
            EXPECT_EQ(qr, ImagemDoQrCodeNFSe(QStringLiteral("2"), kChaveNFSe)) << caso.Nome;
            // The comparison above would also pass if the builder encoded a wrong address, since
            // both sides come from it. Decoding the picture checks its content independently.
            EXPECT_EQ(testnfse::TextosDoQrCode(qr), QStringList{QStringLiteral("https://www.nfse.gov.br/ConsultaPublica/?tpc=2&chave=") + kChaveNFSe})
                << caso.Nome;
        } else {
            EXPECT_TRUE(qr.isEmpty()) << caso.Nome;
            EXPECT_EQ(r.Painel.value(0), QStringLiteral("Ocorreu um problema ao tentar enviar este DPS")) << caso.Nome;
            EXPECT_FALSE(r.Painel.value(1).isEmpty()) << caso.Nome;
        }
        // Wrapping the pointer in a QByteArray compares the text; == between two const char
        // pointers would compare addresses.
        if (QByteArray(caso.Status) == "9")
            EXPECT_EQ(Valor(QStringLiteral("select Motivo from LoteEnvioNFE")).toString(),
                      QStringLiteral("A Sefin Nacional recusou o pedido (HTTP 400) - E0312 - Recusa - Detalhe"));
        // The reply is held for 3000 ms, past the time limit in the request, so what is tested is
        // the send giving up. The row stays "1", not "9", because nobody refused it.
        if (QByteArray(caso.Nome) == "sem resposta")
            EXPECT_TRUE(r.Painel.value(1).startsWith(QStringLiteral("Sem resposta de 127.0.0.1"))) << r.Painel.value(1).toStdString();
    }
}

TEST_F(EnvioDaDPS, UmaRecusaLongaFicaNosDuzentosECinquentaESeisDoMotivo)
{
    const auto &c = testsupport::CertificadoDoTitular();
    const ServicoNFSeNacional servico(nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    testnfse::SefinNacional sefin;
    // The reason grows to 464 characters: 64 up to and including "Recusa - ", then the 400 of the
    // complement. Cut at 256, it keeps the whole prefix and the first 192 x.
    sefin.Responder("/nfse", 400,
                    QJsonObject{{"erros", QJsonArray{QJsonObject{{"Codigo", "E0312"}, {"Descricao", "Recusa"}, {"Complemento", QString(400, u'x')}}}}});
    const ResultadoDoEnvioDPS r = EnviarDPSDoDocumento(ModuloDados->Empresa, servico, {123, pasta_.path(), QStringLiteral("2"), 1});
    // Without status "9" the motive below would not be that of a refusal, so the test stops here.
    ASSERT_EQ(r.Status, QStringLiteral("9"));
    // the column takes the whole of it on a strict engine too
    const QString motivo = Valor(QStringLiteral("select Motivo from LoteEnvioNFE")).toString();
    EXPECT_EQ(motivo.size(), 256);
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("A Sefin Nacional recusou o pedido (HTTP 400) - E0312 - Recusa - xxx")));
}
