// "Gerar" of the municipal desk on a real company: the row made, linked and stored at "3" with the
// batch and its file; again on the same row and batch number; the refusals (status, no items,
// another kind, a folder that cannot be written) leave no row.
#include "NFSENacional/municipal/GeracaoDoLote.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nfsenacional::municipal;

namespace {

class GeracaoDoLote : public testnfse::NotaDeServicoNoBanco {
protected:
    static QString Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QString() : d.field(0).asString().trimmed();
    }
    QTemporaryDir pasta_;
};

TEST_F(GeracaoDoLote, UmaLinhaPorDocumentoOLoteEOArquivo)
{
    const ResultadoDaGeracaoDoLote r = GerarLoteDoDocumento(ModuloDados->Empresa, {123, pasta_.path()});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("select Chave from LoteEnvioNFE")), QStringLiteral("nfse_123"));
    EXPECT_EQ(Valor(QStringLiteral("select ID_DADOSNFE from DOCREC where NUMINT = 123")), QString::number(r.IdDadosNfe));
    EXPECT_EQ(r.Registro.size(), 3053);
    QFile f(pasta_.filePath(QStringLiteral("123-env-lot.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), r.Xml);
    EXPECT_TRUE(r.Xml.contains(QStringLiteral("<NumeroLote>%1</NumeroLote>").arg(r.IdDadosNfe).toUtf8()));
    EXPECT_EQ(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toUtf8() + "\r\n", r.Xml);

    // again, also after a refusal: the same row and batch number
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '9'"));
    const ResultadoDaGeracaoDoLote outra = GerarLoteDoDocumento(ModuloDados->Empresa, {123, pasta_.path()});
    EXPECT_EQ(outra.IdDadosNfe, r.IdDadosNfe);
    EXPECT_EQ(outra.Xml, r.Xml);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")), QStringLiteral("3"));
}

TEST_F(GeracaoDoLote, RecusasNaoDeixamLinha)
{
    const struct {
        qint64 Numint;
        const char *Trecho;
    } casos[] = {
        {124, "não tem itens"},
        {125, "não foi encontrada"},
    };
    for (const auto &c : casos) {
        try {
            GerarLoteDoDocumento(ModuloDados->Empresa, {c.Numint, pasta_.path()});
            ADD_FAILURE() << c.Numint;
        } catch (const EErro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.Trecho))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")), QStringLiteral("0")) << c.Numint;
    }
    // a folder that cannot be written leaves the row where it was and no file
    EXPECT_THROW(GerarLoteDoDocumento(ModuloDados->Empresa, {123, pasta_.filePath(QStringLiteral("nada"))}), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")), QStringLiteral("1"));
    EXPECT_TRUE(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).isEmpty());
    // a batch sent is the city's: it is not made again
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '4'"));
    try {
        GerarLoteDoDocumento(ModuloDados->Empresa, {123, pasta_.path()});
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8(kGeracaoDoLoteNaoPermitida));
    }
    EXPECT_FALSE(QFile::exists(pasta_.filePath(QStringLiteral("123-env-lot.xml"))));
}

} // namespace
