// " Gerar DPS" on a real company: the row, the link and the file; again on the same row; the
// refusals (status, no items, another kind, a folder that cannot be written) leave nothing.
#include "NFSENacional/balcao/GeracaoDaDPS.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nfsenacional;

namespace {

class GeracaoDaDPS : public testnfse::NotaDeServicoNoBanco {
protected:
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    static int Lotes() { return Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(); }
    QTemporaryDir pasta_;
};

QString Mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return QString();
}

} // namespace

TEST_F(GeracaoDaDPS, GravaOLoteLigaODocumentoEEscreveOArquivo)
{
    const ResultadoDaGeracaoDPS r = GerarDPS(ModuloDados->Empresa, {123, pasta_.path()});
    EXPECT_EQ(r.IdDps, QStringLiteral("DPS310620021122233300018100001000000000000123"));
    EXPECT_GT(r.IdDadosNfe, 0);
    EXPECT_EQ(Valor(QStringLiteral("select ID_DadosNFE from DOCREC where NUMINT = 123")).toLongLong(), r.IdDadosNfe);
    const QString lote = QStringLiteral(" from LoteEnvioNFE where ID_DadosNFE = %1").arg(r.IdDadosNfe);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno") + lote).toString(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select Chave") + lote).toString(), r.IdDps);
    EXPECT_EQ(Valor(QStringLiteral("select XML_Envio") + lote).toString().toUtf8(), r.Xml);
    EXPECT_EQ(r.Arquivo, pasta_.filePath(QStringLiteral("123-env-dpsNaoAssinado.xml")));
    QFile f(r.Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), r.Xml);
    EXPECT_EQ(r.Painel.value(0), QStringLiteral("XML do DPS gerado com sucesso"));
    EXPECT_EQ(r.Painel.value(2).toUtf8(), r.Xml);

    // again, also from a refusal: the same row
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '9'"));
    const ResultadoDaGeracaoDPS outra = GerarDPS(ModuloDados->Empresa, {123, pasta_.path()});
    EXPECT_EQ(outra.IdDadosNfe, r.IdDadosNfe);
    EXPECT_EQ(Lotes(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno") + lote).toString(), QStringLiteral("1"));

    // issued, cancelled or being processed: not again
    for (const char *status : {"4", "6", "7"}) {
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '%1'").arg(QLatin1String(status)));
        EXPECT_EQ(Mensagem([&] { GerarDPS(ModuloDados->Empresa, {123, pasta_.path()}); }), QString::fromUtf8(kGeracaoDaDPSNaoPermitida)) << status;
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno") + lote).toString(), QString::fromLatin1(status));
    }
}

TEST_F(GeracaoDaDPS, RecusasNaoDeixamLoteNemArquivo)
{
    struct Caso {
        const char *Nome;
        qint64 Numint;
        bool PastaQueExiste;
        const char *Mensagem;
    } casos[] = {
        {"sem itens", 124, true, "A nota de serviço não tem itens"},
        {"outro tipo", 125, true, "A nota de serviço 125 não foi encontrada."},
        {"não existe", 999, true, "A nota de serviço 999 não foi encontrada."},
        {"pasta", 123, false, nullptr},
    };
    for (const auto &c : casos) {
        const QString pasta = c.PastaQueExiste ? pasta_.path() : pasta_.filePath(QStringLiteral("falta"));
        const QString m = Mensagem([&] { GerarDPS(ModuloDados->Empresa, {c.Numint, pasta}); });
        if (c.Mensagem)
            EXPECT_EQ(m, QString::fromUtf8(c.Mensagem)) << c.Nome;
        else
            EXPECT_TRUE(m.startsWith(QStringLiteral("O arquivo "))) << c.Nome << ": " << m.toStdString();
        EXPECT_EQ(Lotes(), 0) << c.Nome;
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where coalesce(ID_DadosNFE, 0) <> 0")).toInt(), 0) << c.Nome;
        EXPECT_TRUE(QDir(pasta_.path()).entryList(QDir::Files).isEmpty()) << c.Nome;
    }
}
