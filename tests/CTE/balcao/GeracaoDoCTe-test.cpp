// "Gerar" on a real company: the number taken, the row at "1" linked to the document, the file
// beside its key; generated again, the same number and row; a status that does not generate; a
// folder that cannot be written leaves neither row nor file and the number with the document.
// Both engines.
#include "CTE/balcao/GeracaoDoCTe.h"
#include "CTE/xml/EsquemaCTe.h"
#include "CTE/xml/TransportadoraNoBanco.h"
#include "Repositorio/core/Excecoes.h"
#include "nfe/impressao/Dacte.h"
#include "nfe/impressao/DadosDoDanfe.h"
#include "platform/report/Export.h"
#include "support/ExportacaoDeTexto.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

namespace {

class GeracaoDoCTe : public testcte::TransportadoraNoBanco {
protected:
    void SetUp() override
    {
        TransportadoraNoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        pasta = tmp.caminho(QStringLiteral("cte"));
        QDir().mkpath(pasta);
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set NUMDOC = null where NUMINT = 77"));
        ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set NumeroNFE = 123"));
    }
    cte::PedidoDeGeracaoCTe Pedido() const
    {
        cte::PedidoDeGeracaoCTe p;
        p.Filial = QStringLiteral("01");
        p.Numint = 77;
        p.NumerarNotas = true;
        p.PastaDaGeracao = pasta;
        p.cCT = QStringLiteral("12345678");
        return p;
    }
    // "group/element" -> value, the first of each
    static std::map<QString, QString> ValoresDoTexto(const QByteArray &xml)
    {
        std::map<QString, QString> texto;
        QXmlStreamReader x(xml);
        QStringList caminho;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement())
                caminho << x.name().toString();
            else if (x.isEndElement())
                caminho.removeLast();
            else if (x.isCharacters() && !x.isWhitespace() && caminho.size() >= 2)
                texto.emplace(caminho.mid(caminho.size() - 2).join(u'/'), x.text().toString());
        }
        return texto;
    }
    QString pasta;
};

TEST_F(GeracaoDoCTe, NumeraGravaORegistroEOArquivo)
{
    const auto r = cte::GerarCTe(ModuloDados->Empresa, Pedido());
    EXPECT_EQ(r.Numero, 123);
    EXPECT_EQ(r.Chave, QStringLiteral("31240111222333000181570010000001231123456789"));
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 124);
    EXPECT_EQ(Valor(QStringLiteral("select ID_DadosNFE20 from DOCREC where NUMINT = 77")).toLongLong(), r.IdDadosNfe);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select Chave from LoteEnvioNFE")).toString(), r.Chave);
    EXPECT_EQ(Valor(QString::fromUtf8("select [Contigência] from LoteEnvioNFE")).toString(), QStringLiteral("N"));
    QFile f(QDir(pasta).filePath(r.Chave + QStringLiteral("-cte.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray arquivo = f.readAll();
    EXPECT_EQ(arquivo, r.Xml);
    EXPECT_EQ(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().toUtf8(), arquivo);
    EXPECT_EQ(cte::ValidarCTe(arquivo).join(u'\n').toStdString(), "");
    EXPECT_EQ(r.Painel.value(0), f.fileName() + QStringLiteral(" gerado com sucesso!"));

    // again after an error in processing: the same number and row, back to "1"
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '9'"));
    const auto de_novo = cte::GerarCTe(ModuloDados->Empresa, Pedido());
    EXPECT_EQ(de_novo.Numero, 123);
    EXPECT_EQ(de_novo.IdDadosNfe, r.IdDadosNfe);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 124);

    // in processing, authorised, cancelled or denied: refused
    for (const char *s : {"4", "5", "6", "7"}) {
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '%1'").arg(QString::fromLatin1(s)));
        EXPECT_THROW(cte::GerarCTe(ModuloDados->Empresa, Pedido()), EErro) << s;
    }
}

// The DACTE of the CT-e just generated prints what its text says: each value of the text read
// back from the DACTE's text export (the key with its separators, amounts as the DACTE writes
// them), the issuer the branch of the document's place, as the text names it.
TEST_F(GeracaoDoCTe, ODacteImprimeOsValoresDoTexto)
{
    // in production: in homologation each print names the parties by its own test text
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set AmbienteNfe20 = '1'"));
    const auto r = cte::GerarCTe(ModuloDados->Empresa, Pedido());
    std::map<QString, QString> texto; // "grupo/elemento" -> value, the first of each
    QXmlStreamReader x(r.Xml);
    QStringList caminho;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement())
            caminho << x.name().toString();
        else if (x.isEndElement())
            caminho.removeLast();
        else if (x.isCharacters() && !x.isWhitespace() && caminho.size() >= 2)
            texto.emplace(caminho.mid(caminho.size() - 2).join(u'/'), x.text().toString());
    }
    ASSERT_FALSE(texto.empty());
    TDacteVisualizacao tela;
    tela.CarregarCte(77);
    for (db::Dataset *d : tela.DataSets())
        if (!d->isActive())
            d->open();
    ASSERT_TRUE(tela.Preparar());
    QTemporaryDir saida;
    const QString arquivo = QDir(saida.path()).filePath(QStringLiteral("dacte.txt"));
    report::exportReport(tela.Preparado(), report::ExportType::Text, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString impresso = QString::fromLatin1(f.readAll());
    const auto valor = [&](const char *c) { return texto[QString::fromLatin1(c)]; };
    const auto dinheiro = [&](const char *c) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor(c).toDouble(), 'f', 2); };
    const QStringList esperados = {
        nfe::ChaveFormatada(r.Chave), valor("ide/nCT"), valor("ide/CFOP"), valor("ide/natOp"), valor("ide/xMunIni"), valor("ide/xMunFim"),
        valor("emit/xNome"), valor("rem/xNome"), valor("dest/xNome"), dinheiro("vPrest/vTPrest"), dinheiro("vPrest/vRec"),
    };
    for (const QString &e : esperados) {
        ASSERT_FALSE(e.isEmpty());
        EXPECT_TRUE(impresso.contains(e)) << e.toStdString() << "\n" << impresso.toStdString();
    }
}

// The CT-e the desk generates for document 77, byte for byte as expected, and its DACTE printed
// to PDF: the text read back carries the key and the values of that CT-e.
TEST_F(GeracaoDoCTe, ODacteDoCTeGeradoLidoDoPdf)
{
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set AmbienteNfe20 = '1'"));
    const auto r = cte::GerarCTe(ModuloDados->Empresa, Pedido());
    testsupport::CompararComOEsperado(r.Xml, QStringLiteral("CTE/balcao/golden/cte-77.xml"));
    EXPECT_EQ(cte::ValidarCTe(r.Xml).join(u'\n').toStdString(), "");
    auto texto = ValoresDoTexto(r.Xml);
    TDacteVisualizacao tela;
    tela.CarregarCte(77);
    for (db::Dataset *d : tela.DataSets())
        if (!d->isActive())
            d->open();
    ASSERT_TRUE(tela.Preparar());
    QTemporaryDir saida;
    const QString lido = testsupport::TextoDoPdfDasPaginas(tela.Preparado(), QDir(saida.path()).filePath(QStringLiteral("dacte.pdf")));
    const auto valor = [&](const char *c) { return texto[QString::fromLatin1(c)]; };
    const auto dinheiro = [&](const char *c) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor(c).toDouble(), 'f', 2); };
    const QStringList esperados = {
        QStringLiteral("DACTE"), nfe::ChaveFormatada(r.Chave), valor("ide/nCT"), valor("ide/CFOP"), valor("ide/natOp"), valor("ide/xMunIni"),
        valor("ide/xMunFim"), valor("emit/xNome"), valor("rem/xNome"), valor("dest/xNome"), dinheiro("vPrest/vTPrest"), dinheiro("vPrest/vRec"),
    };
    for (const QString &e : esperados) {
        ASSERT_FALSE(e.isEmpty());
        EXPECT_TRUE(lido.contains(e)) << e.toStdString() << "\n" << lido.toStdString();
    }
}

TEST_F(GeracaoDoCTe, PastaQueNaoExisteNaoDeixaRegistroNemArquivo)
{
    auto p = Pedido();
    p.PastaDaGeracao = QDir(pasta).filePath(QStringLiteral("nao-existe"));
    EXPECT_THROW(cte::GerarCTe(ModuloDados->Empresa, p), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(ID_DadosNFE20, 0) from DOCREC where NUMINT = 77")).toInt(), 0);
    // the number was committed before and stays with the document
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 77")).toInt(), 123);
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
    // without a number and "Numerar notas" off
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set NUMDOC = null where NUMINT = 77"));
    p = Pedido();
    p.NumerarNotas = false;
    EXPECT_THROW(cte::GerarCTe(ModuloDados->Empresa, p), EErro);
}

} // namespace
