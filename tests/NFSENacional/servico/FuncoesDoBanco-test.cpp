// The NFS-e's database functions called from statements, as the desk's statements write them:
// what they give is what the program's own routines give, on both engines.
#include "NFSENacional/servico/FuncoesDoBanco.h"
#include "NFSENacional/xml/LeituraDPS.h"
#include "platform/db/Error.h"
#include "platform/db/NamedValues.h"
#include "tests/NFSENacional/servico/SefinNacional.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace nfsenacional;

namespace {

class FuncoesDoBancoDaNFSe : public testnfse::NotaDeServicoNoBanco {
protected:
    static QVariantList Linha(const char *sql, const QVariant &valor, const char *nome)
    {
        return db::firstRow(ModuloDados->Empresa, QString::fromUtf8(sql), {{nome, valor}});
    }
    static QVariant Xml(qint64 numint) { return Linha("SELECT [dbo].[FGerarXmlDPSPorNumint](:NUMINT) as xmlDPS", numint, "NUMINT").value(0); }
    static QVariant Tag(qint64 numint) { return Linha("SELECT [dbo].[FGerarIdDPS](:NUMINT) as tagInfDPS", numint, "NUMINT").value(0); }
    static QString Falha(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const db::Error &e) {
            return e.message();
        }
        return QString();
    }
};

} // namespace

// Framed again as the desk does, the body and the tag are the builder's DPS byte for byte; the
// identifier is the tag's characters 13 to 57.
TEST_F(FuncoesDoBancoDaNFSe, ODPSEOIdSaoOsDoConstrutor)
{
    const ResultadoDPS esperado = MontarXmlDPS(LerDocumentoDPS(ModuloDados->Empresa, 123));
    ASSERT_TRUE(esperado.Ok()) << esperado.Recusa.toStdString();
    const QString corpo = Xml(123).toString(), tag = Tag(123).toString();
    EXPECT_TRUE(corpo.startsWith(QLatin1String("<DPS><infDPS>"))) << corpo.left(80).toStdString();
    EXPECT_FALSE(corpo.contains(QLatin1String("<?xml")));
    EXPECT_EQ(tag.mid(12, 45), esperado.Id);
    EXPECT_TRUE(tag.startsWith(QLatin1String("<infDPS Id=\"")));
    EXPECT_EQ(EnquadrarDPS(corpo, tag), esperado.Texto);
    // the client's "&" and "<" arrive escaped
    EXPECT_TRUE(corpo.contains(QString::fromUtf8("Silva &amp; Filhos &lt;Serviços&gt; Ltda")));

    // as a source of rows too
    EXPECT_EQ(Linha("select t.tagInfDPS from dbo.FGerarIdDPS(:N) t", 123, "N").value(0).toString(), tag);
}

// Another kind or no document: nothing; an invoice without items: the builder's reason, and
// still its identifier.
TEST_F(FuncoesDoBancoDaNFSe, SemNotaNadaSemItensARecusa)
{
    for (qint64 numint : {125, 999}) {
        EXPECT_TRUE(Xml(numint).isNull()) << numint;
        EXPECT_TRUE(Tag(numint).isNull()) << numint;
    }
    EXPECT_EQ(Falha([] { Xml(124); }), QStringLiteral("A nota de serviço não tem itens"));
    EXPECT_EQ(Tag(124).toString().mid(12, 45), QStringLiteral("DPS310620021122233300018100001000000000000124"));
}

// Each answer read by the statement gives the columns the reader gives.
TEST_F(FuncoesDoBancoDaNFSe, RetornoNFSeLeComoOLeitor)
{
    const QJsonObject erro{{"Codigo", "E0014"}, {"Descricao", QString::fromUtf8("DPS já recebida")}, {"Complemento", "Id DPS duplicado"}};
    const struct {
        const char *nome;
        int status;
        QByteArray corpo;
    } casos[] = {
        {"emitida", 201,
         QJsonDocument(QJsonObject{{"chaveAcesso", testnfse::kChaveNFSe},
                                   {"dataHoraProcessamento", "2026-03-10T09:16:00-03:00"},
                                   {"nfseXmlGZipB64", testnfse::NFSeGzipB64(testnfse::kChaveNFSe, 42)}})
             .toJson(QJsonDocument::Compact)},
        {"recusada", 400, QJsonDocument(QJsonObject{{"erros", QJsonArray{erro}}}).toJson(QJsonDocument::Compact)},
        {"ilegível", 502, "<html>Bad gateway</html>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const RetornoNFSe r = LerRetornoNFSe(c.status, c.corpo);
        const QVariantList l = Linha("SELECT * from [dbo].[RetornoNFSe](:XMLResposta) as TabelaRetorno",
                                     QString::fromUtf8(TextoDaResposta(c.status, c.corpo)), "XMLResposta");
        ASSERT_EQ(l.size(), 10);
        auto texto = [&](int i) { return l.value(i).isNull() ? QString() : l.value(i).toString(); };
        EXPECT_EQ(texto(0), r.status);
        EXPECT_EQ(l.value(1).isNull() ? 0 : l.value(1).toLongLong(), r.nNFSe);
        EXPECT_EQ(texto(2), r.ChaveAcesso);
        EXPECT_EQ(texto(3).toUtf8(), r.xml);
        EXPECT_EQ(texto(4), r.cStat);
        const QString formato = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        EXPECT_EQ(l.value(5).isNull() ? QString() : l.value(5).toDateTime().toString(formato),
                  r.dataHoraProcessamento.isValid() ? r.dataHoraProcessamento.toLocalTime().toString(formato) : QString());
        EXPECT_EQ(texto(6), r.mensagem);
        EXPECT_EQ(texto(7), r.codigo);
        EXPECT_EQ(texto(8), r.descricao);
        EXPECT_EQ(texto(9), r.complemento);
    }
}
