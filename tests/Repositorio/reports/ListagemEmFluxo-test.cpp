// The generic listing exported from its window is laid out straight into the file, page by
// page; the file must be the one the whole prepared report gives, as the preview saves it.
#include "ItensPreparados.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "support/ModuloConectado.h"

#include "platform/db/Dataset.h"
#include "platform/report/FileExports.h"
#include "platform/report/PageSpool.h"
#include "platform/report/PreviewView.h"
#include "platform/report/Report.h"

#include <algorithm>
#include <QCheckBox>
#include <QDate>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QToolButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using testsupport::LerArquivo;

const QString kTituloDoMovimento = QStringLiteral("Movimento: Listagem");

class ListagemEmFluxo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        db::Connection &empresa = ModuloDados->Empresa;
        empresa.execute(QStringLiteral("CREATE TABLE Movimento (Codigo INT NOT NULL PRIMARY KEY, Nome VARCHAR(40), "
                                       "Data DATETIME, Valor MONEY)"));
        empresa.beginTransaction();
        db::Dataset insercao(QStringLiteral("qryMovimento"));
        insercao.setConnection(&empresa);
        insercao.setSql(QStringLiteral("INSERT INTO Movimento (Codigo, Nome, Data, Valor) VALUES (:Codigo, :Nome, :Data, :Valor)"));
        for (int i = 1; i <= kLinhas; ++i) {
            insercao.paramByName(QStringLiteral("Codigo")).setValue(i);
            insercao.paramByName(QStringLiteral("Nome")).setValue(QStringLiteral("Cliente %1 Comércio Ltda").arg(i));
            insercao.paramByName(QStringLiteral("Data")).setValue(QDate(2026, 1, 1).addDays(i % 365));
            insercao.paramByName(QStringLiteral("Valor")).setValue(double(i % 9973) * 1.37);
            insercao.execSQL();
        }
        empresa.commit();
    }

    static QString sql(int linhas)
    {
        return QStringLiteral("SELECT Codigo, Nome, Data, Valor FROM Movimento WHERE Codigo <= %1 ORDER BY Codigo").arg(linhas);
    }

    // The pages of a PDF as poppler reads them, laid out; the time the title was made at is
    // the clock's, not the layout's.
    static QStringList paginasDoPdf(const QString &arquivo)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        if (!p.waitForFinished(120000))
            return {};
        QString texto = QString::fromUtf8(p.readAllStandardOutput());
        texto.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d(:\\d\\d)?")), QStringLiteral("hh:mm"));
        QStringList paginas = texto.split(u'\f');
        if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
            paginas.removeLast();
        return paginas;
    }

    static QByteArray semHora(QByteArray bytes)
    {
        return QString::fromLatin1(bytes)
            .replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d(:\\d\\d)?")), QStringLiteral("hh:mm"))
            .toLatin1();
    }

    // The holding road: the whole report prepared, previewed and saved from the preview.
    void pelaPrevia(int linhas, const QString &arquivo, TTipoExportacao tipo, int &paginas)
    {
        std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(kTituloDoMovimento, sql(linhas)));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        paginas = tela->Preparado().pageCount();
        ExportarRelatorio(tela->Preparado(), arquivo, tipo);
    }

    // The streamed road: "Exportar..." with the file typed on the Exportação tab.
    void pelaJanela(int linhas, const QString &arquivo, TTipoExportacao tipo)
    {
        std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(kTituloDoMovimento, sql(linhas)));
        janela->cbxExportar->setChecked(true);
        QRadioButton *botao = tipo == TTipoExportacao::PDF        ? janela->rbtPDF
                              : tipo == TTipoExportacao::ExcelCSV ? janela->rbtExcel
                              : tipo == TTipoExportacao::HTML     ? janela->rbtHTML
                                                                  : janela->rbtTexto;
        botao->setChecked(true);
        janela->edtExportacao->setText(arquivo);
        janela->ArquivoConfirmado = arquivo;
        janela->btnImprimirClick(false);
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    }

    // Rows that fill `paginas` pages and a few lines of the last: the first page holds the
    // title too.
    int linhasPara(int paginas)
    {
        std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(kTituloDoMovimento, sql(400)));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        const report::PreparedReport &r = tela->Preparado();
        if (r.pageCount() < 3)
            return 0;
        auto registros = [](const report::PreparedPage &p) {
            return int(std::count_if(p.items.begin(), p.items.end(), [](const report::PreparedItem &i) {
                return i.name.compare(QLatin1String("DetCodigo"), Qt::CaseInsensitive) == 0;
            }));
        };
        const int primeira = registros(r.pages[0]), outra = registros(r.pages[1]);
        if (primeira == 0 || outra == 0)
            return 0;
        return primeira + (paginas - 2) * outra + outra / 2;
    }

    static constexpr int kLinhas = 30000;
};

TEST_F(ListagemEmFluxo, PdfEscritoAoPaginarTemAsPaginasDaPrevia)
{
    for (const int esperadas : {3, 300}) {
        SCOPED_TRACE(esperadas);
        const int linhas = linhasPara(esperadas);
        ASSERT_GT(linhas, 0);
        ASSERT_LE(linhas, kLinhas);
        const QString previa = tmp.caminho(QStringLiteral("previa.pdf")), fluxo = tmp.caminho(QStringLiteral("fluxo.pdf"));
        int paginas = 0;
        pelaPrevia(linhas, previa, TTipoExportacao::PDF, paginas);
        ASSERT_EQ(paginas, esperadas);
        pelaJanela(linhas, fluxo, TTipoExportacao::PDF);
        const QStringList antes = paginasDoPdf(previa), depois = paginasDoPdf(fluxo);
        ASSERT_EQ(antes.size(), esperadas) << "pdftotext";
        ASSERT_EQ(depois.size(), antes.size());
        for (int i = 0; i < antes.size(); ++i) {
            EXPECT_EQ(depois[i], antes[i]) << "página " << i + 1;
            EXPECT_TRUE(depois[i].contains(QStringLiteral("Página %1").arg(i + 1))) << depois[i].toStdString();
        }
        EXPECT_TRUE(depois.last().contains(QRegularExpression(QStringLiteral("Total de registros = +%1").arg(linhas))))
            << depois.last().toStdString();
    }
}

// The preview holds a short listing in memory and spools a long one to a file of its own;
// saved from the preview ("Salvar..."), either gives the file the window's export writes.
TEST_F(ListagemEmFluxo, PreviaLongaLidaDoArquivoSalvaAsPaginasDaExportacao)
{
    for (const int esperadas : {3, 300}) {
        SCOPED_TRACE(esperadas);
        const int linhas = linhasPara(esperadas);
        ASSERT_GT(linhas, 0);
        for (const TTipoExportacao tipo : {TTipoExportacao::PDF, TTipoExportacao::Texto}) {
            const bool pdf = tipo == TTipoExportacao::PDF;
            const QString previa = tmp.caminho(pdf ? QStringLiteral("salva.pdf") : QStringLiteral("salva.txt"));
            const QString fluxo = tmp.caminho(pdf ? QStringLiteral("fluxo.pdf") : QStringLiteral("fluxo.txt"));
            QFile::remove(previa); // no overwrite question
            {
                std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(kTituloDoMovimento, sql(linhas)));
                std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
                ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
                ASSERT_EQ(tela->Preview->pageCount(), esperadas);
                ASSERT_EQ(tela->Paginas().pageCount(), esperadas);
                const bool curta = esperadas <= TVisualizacaoDeRelatorio::kPaginasNaMemoria;
                EXPECT_EQ(tela->Preview->report().pageCount(), curta ? esperadas : 0);
                const auto anterior = DefinirDialogoDeExportacao(
                    [&](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &, TTipoExportacao) {
                        return std::optional<TArquivoDeExportacao>(TArquivoDeExportacao{previa, tipo});
                    });
                tela->btnSalvar->click();
                DefinirDialogoDeExportacao(anterior);
                EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
            }
            pelaJanela(linhas, fluxo, tipo);
            if (pdf) {
                const QStringList antes = paginasDoPdf(fluxo), depois = paginasDoPdf(previa);
                ASSERT_EQ(antes.size(), esperadas) << "pdftotext";
                EXPECT_EQ(depois, antes);
            } else {
                EXPECT_EQ(semHora(LerArquivo(previa)), semHora(LerArquivo(fluxo)));
            }
        }
    }
}

namespace {

// A page as it prints: each item's kind, name, place, font and lines, the clock's time left out.
QStringList comoImprime(const report::PreparedPage &pagina)
{
    QStringList r{QStringLiteral("%1x%2").arg(pagina.size.width()).arg(pagina.size.height())};
    for (const report::PreparedItem &i : pagina.items)
        r << QStringLiteral("%1 %2 %3,%4 %5x%6 %7 %8")
                 .arg(int(i.kind))
                 .arg(i.name)
                 .arg(i.rect.x())
                 .arg(i.rect.y())
                 .arg(i.rect.width())
                 .arg(i.rect.height())
                 .arg(i.font.key(), i.text().replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d(:\\d\\d)?")),
                                                     QStringLiteral("hh:mm")));
    return r;
}

}

// The preview reads the listing's statement forward, a window of its rows at a time, as a
// print does; its pages, read back from the spool, are those the report lays out over the
// statement held whole.
TEST_F(ListagemEmFluxo, PreviaLeAConsultaParaFrenteComAsPaginasDaConsultaInteira)
{
    const int linhas = linhasPara(120);
    ASSERT_GT(linhas, 5000); // past the rows a forward read holds at once
    std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(kTituloDoMovimento, sql(linhas)));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(tela->Campos.forwardOnly());
    EXPECT_FALSE(tela->Campos.holdsAllRows());
    const report::PageSource &paginas = tela->Paginas();
    ASSERT_EQ(paginas.pageCount(), 120);
    EXPECT_EQ(tela->Preview->report().pageCount(), 0); // spooled

    tela->Campos.close();
    tela->Campos.setForwardOnly(false);
    tela->Campos.open();
    ASSERT_TRUE(tela->Campos.holdsAllRows());
    ASSERT_TRUE(tela->Relatorio.prepare());
    const report::PreparedReport &inteiro = tela->Relatorio.prepared();
    ASSERT_EQ(inteiro.pageCount(), paginas.pageCount());
    for (int i = 0; i < paginas.pageCount(); ++i)
        ASSERT_EQ(comoImprime(*paginas.page(i)), comoImprime(inteiro.pages[size_t(i)])) << "página " << i + 1;
    // the count of the rows and the page's number stay right on the last page read back
    EXPECT_EQ(testsupport::textos(*paginas.page(119), QStringLiteral("Contador")), QStringList{QString::number(linhas)});
    EXPECT_EQ(testsupport::textos(*paginas.page(119), QStringLiteral("ctdPagina")), QStringList{QStringLiteral("Página 120")});
}

// A long preview's spool is a file of a name of its own in the system's temporary folder,
// removed when the preview closes; the JPEG pictures saved from it are those of the whole
// report, one a page.
TEST_F(ListagemEmFluxo, PreviaLongaGuardaAsPaginasNumArquivoTemporarioQueFechaComEla)
{
    const int linhas = linhasPara(55);
    ASSERT_GT(linhas, 0);
    std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(kTituloDoMovimento, sql(linhas)));
    QPointer<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    tela->show();
    const auto *spool = dynamic_cast<const report::PageSpool *>(&tela->Paginas());
    ASSERT_NE(spool, nullptr);
    const QString arquivo = spool->fileName();
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(arquivo));

    const QString jpeg = tmp.caminho(QStringLiteral("salva.jpeg")), inteira = tmp.caminho(QStringLiteral("inteira.jpeg"));
    const int lidas = spool->pagesDecoded();
    ExportarPaginas(tela->Paginas(), jpeg, TTipoExportacao::JPEG);
    EXPECT_LE(spool->pagesDecoded() - lidas, 55); // each page read back once at most, not the report whole
    ExportarRelatorio(*tela->Paginas().wholeReport(), inteira, TTipoExportacao::JPEG);
    const QStringList salvas = report::jpegFileNames(jpeg, 55), esperadas = report::jpegFileNames(inteira, 55);
    for (int i = 0; i < 55; ++i)
        ASSERT_EQ(LerArquivo(salvas[i]), LerArquivo(esperadas[i])) << "página " << i + 1;
    EXPECT_FALSE(QFile::exists(report::jpegFileNames(jpeg, 56).last()));

    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
    EXPECT_FALSE(QFile::exists(arquivo));
}

// A few pages are held until the distance between the lines is known; the rest go straight
// into the file.
TEST_F(ListagemEmFluxo, TextoEscritoAoPaginarTemOsBytesDaPrevia)
{
    for (const int esperadas : {3, 12}) {
        SCOPED_TRACE(esperadas);
        const int linhas = linhasPara(esperadas);
        ASSERT_GT(linhas, 0);
        const QString previa = tmp.caminho(QStringLiteral("previa.txt")), fluxo = tmp.caminho(QStringLiteral("fluxo.txt"));
        int paginas = 0;
        pelaPrevia(linhas, previa, TTipoExportacao::Texto, paginas);
        ASSERT_EQ(paginas, esperadas);
        pelaJanela(linhas, fluxo, TTipoExportacao::Texto);
        const QByteArray antes = LerArquivo(previa), depois = LerArquivo(fluxo);
        ASSERT_EQ(antes.count('\f'), esperadas - 1);
        EXPECT_EQ(semHora(depois), semHora(antes));
    }
}

// CSV and HTML go into their files as the pages are laid out too, with the bytes the whole
// prepared report gives; saved from a long preview's spool, the same again.
TEST_F(ListagemEmFluxo, CsvEHtmlEscritosAoPaginarTemOsBytesDaPrevia)
{
    const int linhas = linhasPara(60);
    ASSERT_GT(linhas, 0);
    for (const TTipoExportacao tipo : {TTipoExportacao::ExcelCSV, TTipoExportacao::HTML}) {
        SCOPED_TRACE(int(tipo));
        const QString extensao = tipo == TTipoExportacao::HTML ? QStringLiteral(".html") : QStringLiteral(".csv");
        const QString previa = tmp.caminho(QStringLiteral("previa") + extensao);
        const QString fluxo = tmp.caminho(QStringLiteral("fluxo") + extensao);
        const QString salva = tmp.caminho(QStringLiteral("salva") + extensao);
        {
            std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(kTituloDoMovimento, sql(linhas)));
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
            ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
            ASSERT_EQ(tela->Paginas().pageCount(), 60);
            ExportarPaginas(tela->Paginas(), salva, tipo);
            ExportarRelatorio(tela->Preparado(), previa, tipo);
        }
        pelaJanela(linhas, fluxo, tipo);
        const QByteArray antes = semHora(LerArquivo(previa));
        ASSERT_TRUE(antes.contains("Total de registros")) << antes.left(500).toStdString();
        EXPECT_EQ(semHora(LerArquivo(fluxo)), antes);
        EXPECT_EQ(semHora(LerArquivo(salva)), antes);
    }
}

// A report whose first pages have lines closer than the rest: the distance of the whole
// report is the rest's, so the file written from the first pages is dropped and the report
// laid out again. Group breaks with their totals, a total of the report and page headers
// come out as the whole prepared report gives them.
TEST_F(ListagemEmFluxo, TextoComQuebrasETotaisTemOsBytesDoRelatorioInteiro)
{
    auto dados = [&](const QString &nome, int ate) {
        auto q = std::make_unique<db::Dataset>(nome);
        q->setConnection(&ModuloDados->Empresa);
        q->setSql(QStringLiteral("SELECT Codigo, Nome, Valor FROM Movimento WHERE Codigo <= %1 ORDER BY Codigo").arg(ate));
        q->open();
        return q;
    };
    struct Caso {
        int primeiras, seguintes; // rows of the first data band, of height 8, and of the second, of 12
        int minimoDePaginas;
    };
    for (const Caso caso : {Caso{600, 3000, 20}, Caso{3000, 600, 20}, Caso{100, 50, 1}}) {
        SCOPED_TRACE(caso.primeiras);
        const auto a = dados(QStringLiteral("A"), caso.primeiras), b = dados(QStringLiteral("B"), caso.seguintes);
        report::Report r;
        report::Page &p = r.addPage();
        p.addBand(report::BandType::PageHeader, QStringLiteral("bndCab"), QRectF(36, 10, 684, 20))
            .addMemo(QStringLiteral("cab"), QRectF(0, 0, 200, 14), QStringLiteral("Página [PAGE#]"));
        report::Band &grupo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(36, 40, 684, 16));
        grupo.setCondition(QStringLiteral("[A.\"CODIGO\"] > 60"));
        grupo.addMemo(QStringLiteral("grp"), QRectF(0, 0, 300, 14), QStringLiteral("Grupo [A.\"CODIGO\"]"));
        report::Band &da = p.addBand(report::BandType::MasterData, QStringLiteral("bndA"), QRectF(36, 60, 684, 8));
        da.setDataset(QStringLiteral("frpA"));
        da.addMemo(QStringLiteral("aCod"), QRectF(0, 0, 60, 8), QStringLiteral("[A.\"CODIGO\"]"));
        da.addMemo(QStringLiteral("aNome"), QRectF(70, 0, 300, 8), QStringLiteral("[A.\"NOME\"]"));
        p.addBand(report::BandType::GroupFooter, QStringLiteral("bndFimGrupo"), QRectF(36, 70, 684, 16))
            .addMemo(QStringLiteral("fim"), QRectF(0, 0, 300, 14), QStringLiteral("Soma [SUM([A.\"VALOR\"])] de [COUNT(bndA)]"));
        p.addBand(report::BandType::MasterFooter, QStringLiteral("bndTotalA"), QRectF(36, 90, 684, 16))
            .addMemo(QStringLiteral("totA"), QRectF(0, 0, 300, 14), QStringLiteral("Total [SUM([A.\"VALOR\"], bndA)]"));
        report::Band &dbB = p.addBand(report::BandType::MasterData, QStringLiteral("bndB"), QRectF(36, 110, 684, 12));
        dbB.setDataset(QStringLiteral("frpB"));
        dbB.addMemo(QStringLiteral("bCod"), QRectF(0, 0, 60, 12), QStringLiteral("[B.\"CODIGO\"]"));
        dbB.addMemo(QStringLiteral("bValor"), QRectF(70, 0, 100, 12), QStringLiteral("[B.\"VALOR\"]"));
        r.addDataset(QStringLiteral("frpA"), *a);
        r.addDataset(QStringLiteral("frpB"), *b);

        const QString inteiro = tmp.caminho(QStringLiteral("inteiro.txt")), fluxo = tmp.caminho(QStringLiteral("fluxo.txt"));
        ASSERT_TRUE(r.prepare());
        ASSERT_GE(r.prepared().pageCount(), caso.minimoDePaginas);
        ExportarRelatorio(r.prepared(), inteiro, TTipoExportacao::Texto);
        ASSERT_TRUE(ExportarRelatorioEmFluxo([&](report::PageSink &s) { return r.prepare(s); }, QString(), fluxo,
                                             TTipoExportacao::Texto));
        const QByteArray antes = LerArquivo(inteiro), depois = LerArquivo(fluxo);
        ASSERT_TRUE(antes.contains("Total ")) << antes.left(2000).toStdString();
        ASSERT_TRUE(antes.contains("Soma ")) << antes.left(2000).toStdString();
        EXPECT_EQ(depois, antes);
    }
}

// "Página N de M" needs the page count before the first page is written: the streamed road
// lays the report out once to count and again into the file, holding no page, and its PDF
// reads page by page as the whole prepared report's, the total on the last page.
TEST_F(ListagemEmFluxo, PdfComPaginaDeTotalEscritoAoPaginarTemAsPaginasDoRelatorioInteiro)
{
    auto montar = [&](report::Report &r, db::Dataset &q) {
        report::Page &p = r.addPage();
        p.addBand(report::BandType::PageHeader, QStringLiteral("bndCab"), QRectF(36, 10, 684, 20))
            .addMemo(QStringLiteral("cab"), QRectF(0, 0, 300, 14), QStringLiteral("Página [PAGE#] de [TotalPages#]"));
        report::Band &d = p.addBand(report::BandType::MasterData, QStringLiteral("bndA"), QRectF(36, 40, 684, 12));
        d.setDataset(QStringLiteral("frpA"));
        d.addMemo(QStringLiteral("aCod"), QRectF(0, 0, 60, 12), QStringLiteral("[A.\"CODIGO\"]"));
        d.addMemo(QStringLiteral("aNome"), QRectF(70, 0, 300, 12), QStringLiteral("[A.\"NOME\"]"));
        p.addBand(report::BandType::MasterFooter, QStringLiteral("bndTotal"), QRectF(36, 60, 684, 16))
            .addMemo(QStringLiteral("tot"), QRectF(0, 0, 400, 14), QStringLiteral("Total [SUM([A.\"VALOR\"])] em [COUNT(bndA)]"));
        r.addDataset(QStringLiteral("frpA"), q);
    };
    auto dados = [&](int ate) {
        auto q = std::make_unique<db::Dataset>(QStringLiteral("A"));
        q->setConnection(&ModuloDados->Empresa);
        q->setSql(QStringLiteral("SELECT Codigo, Nome, Valor FROM Movimento WHERE Codigo <= %1 ORDER BY Codigo").arg(ate));
        q->open();
        return q;
    };
    // the rows of a page, from a report of a few pages
    int porPagina = 0;
    {
        const auto q = dados(400);
        report::Report r;
        montar(r, *q);
        ASSERT_TRUE(r.prepare());
        ASSERT_GE(r.prepared().pageCount(), 3);
        porPagina = int(testsupport::textos(r.prepared().pages[1], QStringLiteral("aCod")).size());
    }
    ASSERT_GT(porPagina, 0);
    for (const int esperadas : {3, 300}) {
        SCOPED_TRACE(esperadas);
        const int linhas = (esperadas - 1) * porPagina + porPagina / 2;
        ASSERT_LE(linhas, kLinhas);
        const auto q = dados(linhas);
        report::Report r;
        montar(r, *q);
        const QString inteiro = tmp.caminho(QStringLiteral("inteiro.pdf")), fluxo = tmp.caminho(QStringLiteral("fluxo.pdf"));
        ASSERT_TRUE(r.prepare());
        ASSERT_EQ(r.prepared().pageCount(), esperadas);
        ExportarRelatorio(r.prepared(), inteiro, TTipoExportacao::PDF);
        ASSERT_TRUE(ExportarRelatorioEmFluxo([&](report::PageSink &s) { return r.prepare(s); }, QString(), fluxo,
                                             TTipoExportacao::PDF));
        const QStringList antes = paginasDoPdf(inteiro), depois = paginasDoPdf(fluxo);
        ASSERT_EQ(antes.size(), esperadas) << "pdftotext";
        ASSERT_EQ(depois.size(), antes.size());
        for (int i = 0; i < antes.size(); ++i) {
            EXPECT_EQ(depois[i], antes[i]) << "página " << i + 1;
            EXPECT_TRUE(depois[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(esperadas))) << depois[i].toStdString();
        }
        EXPECT_TRUE(depois.last().contains(QStringLiteral("em %1").arg(linhas))) << depois.last().toStdString();
    }
}

// The menu's listings ask for their file before the layout, which then goes straight into it.
TEST_F(ListagemEmFluxo, ListagemDoMenuPedeOArquivoEEscreveAoPaginar)
{
    const int linhas = linhasPara(4);
    ASSERT_GT(linhas, 0);
    const QString previa = tmp.caminho(QStringLiteral("previa3.pdf")), fluxo = tmp.caminho(QStringLiteral("fluxo3.pdf"));
    int paginas = 0;
    {
        std::unique_ptr<TRelatorioFrp3> janela(CriarListaBase(kTituloDoMovimento, sql(linhas)));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        paginas = tela->Preparado().pageCount();
        ExportarRelatorio(tela->Preparado(), previa, TTipoExportacao::PDF, tela->PdfA);
    }
    ASSERT_GE(paginas, 3);
    int perguntas = 0;
    const auto anterior = DefinirDialogoDeExportacao(
        [&](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &, TTipoExportacao tipo) {
            ++perguntas;
            return std::optional<TArquivoDeExportacao>(TArquivoDeExportacao{fluxo, tipo});
        });
    {
        std::unique_ptr<TRelatorioFrp3> janela(CriarListaBase(kTituloDoMovimento, sql(linhas)));
        janela->cbxExportar->setChecked(true);
        janela->rbtPDF->setChecked(true);
        janela->btnImprimirClick(false);
    }
    DefinirDialogoDeExportacao(anterior);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(perguntas, 1);
    const QStringList antes = paginasDoPdf(previa), depois = paginasDoPdf(fluxo);
    ASSERT_EQ(antes.size(), paginas);
    EXPECT_EQ(depois, antes);
}

}
