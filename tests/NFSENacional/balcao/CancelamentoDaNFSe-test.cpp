// "Cancelar NFSe" on a real company against the stub: accepted, already cancelled ("E0840") and
// refused, with the rows each leaves; the refusals before anything goes out.
#include "NFSENacional/balcao/CancelamentoDaNFSe.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/CertificadoNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "tests/NFSENacional/servico/SefinNacional.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"
#include "tests/nfe/support/CertificadoDeTeste.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace nfsenacional;
using testnfse::kChaveNFSe;

namespace {

// Both tests work on one fixed pair of rows, document 123 linked to ID_DadosNFE 7. Emitida writes
// the starting state, Pedido builds the request for that document, and Valor reads back what the
// cancellation left.
class CancelamentoDaNFSe : public testnfse::NotaDeServicoNoBanco {
protected:
    // Returns the first column of the first row. An empty result gives an invalid QVariant, whose
    // toString() is empty and isNull() is true.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    // Clears LoteEnvioNFE before inserting, so the table holds a single row and the later selects
    // and updates need no where clause. The row starts at status 6, and sitpgto goes to the linked
    // document.
    static void Emitida(const char *sitpgto)
    {
        ModuloDados->Empresa.execute(QStringLiteral("delete from LoteEnvioNFE"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, Motivo) values (7, '6', '%1', "
                                                    "'Nota Fiscal gerada com sucesso')")
                                         .arg(kChaveNFSe));
        ModuloDados->Empresa.execute(
            QStringLiteral("update DOCREC set ID_DadosNFE = 7, SITPGTO = '%1' where NUMINT = 123").arg(QLatin1String(sitpgto)));
    }
    // The 123 must match the NUMINT that Emitida updates. The default texts pass the checks made
    // before sending, so a case overrides only the text it wants refused.
    PedidoDeCancelamentoDoDocumento Pedido(const char *motivo = "1 - Erro na emissão", const char *justificativa = "Valor do serviço errado") const
    {
        return {123, QStringLiteral("2"), QString::fromUtf8(motivo), QString::fromUtf8(justificativa), QStringLiteral("140"),
                QDateTime(QDate(2026, 3, 10), QTime(9, 30)), 5};
    }
    ServicoNFSeNacional servico_{[] {
        const auto &c = testsupport::CertificadoDoTitular();
        return nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha);
    }()};
};

QJsonObject ErroDoCancelamento(const char *codigo)
{
    return QJsonObject{{"erros", QJsonArray{QJsonObject{{"Codigo", codigo}, {"Descricao", "Recusa"}, {"Complemento", "Detalhe"}}}}};
}

// Catches only EErro; another exception type escapes and fails the test. When nothing is thrown
// the result is empty, so a call that goes through does not match a non-empty expected message.
QString MensagemDoCancelamento(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return QString();
}

} // namespace

TEST_F(CancelamentoDaNFSe, RespostasEOQueFicaNaLinha)
{
    // Carries the same key that Emitida stores in Chave, because the stub's reply is registered
    // for this path.
    const QByteArray caminho = "/nfse/" + kChaveNFSe.toLatin1() + "/eventos";
    const QString texto = QString::fromUtf8("Motivo:1 - Erro na emissão - Justificativa: Valor do serviço errado");
    // E0840 ends at status 7 like an accepted request, but with a prefixed justification and
    // neither XML nor date. E0205 leaves the row at 6, and its code, description and complement
    // show up joined by " - " in the panel.
    struct Caso {
        const char *Nome;
        int StatusHttp;
        QJsonObject Corpo;
        const char *Status;
        QString Justificativa;
        bool ComXml;
        const char *Linha2;
    } casos[] = {
        {"aceito", 201,
         QJsonObject{{"dataHoraProcessamento", "2026-03-10T09:31:00-03:00"}, {"eventoXmlGZipB64", testnfse::NFSeGzipB64(kChaveNFSe, 42, "101")}},
         "7", texto, true, ""},
        {"já cancelada", 400, ErroDoCancelamento("E0840"), "7", QString::fromUtf8("Cancelamento feito via Consulta: xml e data não atualizados. ") + texto, false,
         "NFSe já se encontrava cancelada e alguns dados foram atualizados"},
        {"recusado", 400, ErroDoCancelamento("E0205"), "6", QString(), false, "E0205 - Recusa - Detalhe"},
    };
    for (const auto &c : casos) {
        // The previous case may have left status 7, which is refused before sending, so the row is
        // rebuilt each time.
        Emitida("C");
        // A new stub per case keeps the request count at this case's own.
        testnfse::SefinNacional sefin;
        sefin.Responder(caminho, c.StatusHttp, c.Corpo);
        const ResultadoDoCancelamento r = CancelarNFSeDoDocumento(ModuloDados->Empresa, servico_, Pedido());
        EXPECT_EQ(r.Status, QString::fromLatin1(c.Status)) << c.Nome;
        EXPECT_EQ(sefin.Pedidos().size(), 1) << c.Nome;
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QString::fromLatin1(c.Status)) << c.Nome;
        // coalesce turns a null column into '', which equals the empty QString expected for the
        // refusal.
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(JustificativaCancelamento, '') from LoteEnvioNFE")).toString(), c.Justificativa) << c.Nome;
        EXPECT_EQ(!Valor(QStringLiteral("select XML_Cancelamento from LoteEnvioNFE")).toString().isEmpty(), c.ComXml) << c.Nome;
        EXPECT_EQ(!Valor(QStringLiteral("select DataCancelamento from LoteEnvioNFE")).isNull(), c.ComXml) << c.Nome;
        // Motivo follows the final status: a refusal keeps the text Emitida inserted.
        EXPECT_EQ(Valor(QStringLiteral("select Motivo from LoteEnvioNFE")).toString(),
                  QByteArray(c.Status) == "7" ? QStringLiteral("Nota Fiscal cancelada com sucesso") : QStringLiteral("Nota Fiscal gerada com sucesso"))
            << c.Nome;
        EXPECT_EQ(r.Painel.value(1), QString::fromUtf8(c.Linha2)) << c.Nome;
    }
}

TEST_F(CancelamentoDaNFSe, RecusasAntesDoEnvio)
{
    // Each case breaks one condition and keeps the others valid. The 14-digit justification sits
    // just under the minimum of 15.
    struct Caso {
        const char *Nome;
        const char *Sitpgto;
        const char *Status;
        PedidoDeCancelamentoDoDocumento Pedido;
        const char *Mensagem;
    } casos[] = {
        {"documento aberto", "P", "6", Pedido(), kCancelamentoSoDeDocumentoCancelado},
        {"não emitida", "C", "1", Pedido(), kCancelamentoSoDeNFSeEmitida},
        {"já cancelada", "C", "7", Pedido(), kCancelamentoSoDeNFSeEmitida},
        {"motivo", "C", "6", Pedido("3 - Outro"), "Código do motivo deve ser informado"},
        {"justificativa de 14", "C", "6", Pedido("9 - Outros", "12345678901234"), "Justificativa deve ter no mínimo 15 (quinze) caracteres"},
    };
    for (const auto &c : casos) {
        Emitida(c.Sitpgto);
        // Must come after Emitida, which always writes status 6.
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '%1'").arg(QLatin1String(c.Status)));
        testnfse::SefinNacional sefin;
        EXPECT_EQ(MensagemDoCancelamento([&] { CancelarNFSeDoDocumento(ModuloDados->Empresa, servico_, c.Pedido); }), QString::fromUtf8(c.Mensagem)) << c.Nome;
        // No recorded request shows that the refusal came before the send.
        EXPECT_TRUE(sefin.Pedidos().isEmpty()) << c.Nome;
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QString::fromLatin1(c.Status)) << c.Nome;
    }
}
