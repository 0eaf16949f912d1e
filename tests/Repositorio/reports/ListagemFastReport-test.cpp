// The generic listings on the FastReport windows, end to end on a real server folder: the
// country listing of the menu previewed and exported, the hand-over to the FreeReport 2
// listing when the operator chose such a model, the caller's model of a FastReport 4 listing,
// the values bound to a statement's parameters, the PDF/A files of the installation option and
// where a listing keeps its options and models.
#include "ItensPreparados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "support/ModuloConectado.h"

#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/outputs/ZipReader.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"

#include <QAbstractItemModel>
#include <cstdlib>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using testsupport::LerArquivo;
using testsupport::textos;

// Doubles as the key of the listing's models and options, so tests that store something for this
// listing must pass exactly this text.
const QString kTituloDosPaises = QStringLiteral("País: Listagem");
const QString kSqlDosPaises = QStringLiteral("select Código, Nome from País");

// Fixture for the listings on the FastReport windows, with helpers that read a prepared report,
// read an exported PDF through outside tools, answer the export dialog and store models. Tests may
// leave windows open when an assertion fails; TearDown removes them.
class ListagemFastReport : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Four rows, inserted out of order; "Japão" makes each export carry an accented letter in
        // its data.
        ModuloDados->Geral.execute(QStringLiteral(
            "INSERT INTO País (Código, Nome) VALUES (105, 'Brasil'), (63, 'Argentina'), (23, 'Alemanha'), (399, 'Japão')"));
    }
    void TearDown() override
    {
        // Windows a listing showed on its own must not outlive the data module.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TRelatorioBase *>(w) || qobject_cast<TConsultaTabela *>(w)
                || qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }

    // Item names over all pages in page order, repeated as often as the item was printed.
    static QStringList nomes(const report::PreparedReport &r)
    {
        QStringList n;
        for (const report::PreparedPage &p : r.pages)
            for (const auto &i : p.items)
                n << i.name;
        return n;
    }
    // The PDF as another reader sees it: poppler's text, laid out, and its first page drawn.
    static QString textoDoPdf(const QString &arquivo)
    {
        QProcess p;
        // The final "-" sends the text to standard output, and -layout keeps the columns side by
        // side, so a row can be matched as one line.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        // False when the tool is not installed or doesn't finish in time; the text is then empty
        // and the caller's searches fail.
        return p.waitForFinished() ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }
    static QImage imagemDoPdf(const QString &arquivo, int dpi)
    {
        const QString png = arquivo + QStringLiteral("-p1");
        // With -singlefile the tool adds no page number, so the result is exactly the given name
        // plus ".png". If the tool fails there is no such file, and the returned image is null.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                                       QStringLiteral("-singlefile"), arquivo, png});
        return QImage(png + QStringLiteral(".png"));
    }
    // Rows (or columns) of an image with dark ink.
    static std::vector<bool> comTinta(const QImage &imagem, bool linhas)
    {
        // One byte per pixel, so indexing the scan line by x reads one grey value.
        const QImage g = imagem.convertToFormat(QImage::Format_Grayscale8);
        // One entry per row or per column, depending on `linhas`, set as soon as one pixel is
        // darker than half grey.
        std::vector<bool> r(linhas ? g.height() : g.width(), false);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                if (g.constScanLine(y)[x] < 128)
                    r[linhas ? y : x] = true;
        return r;
    }
    // Every inked row of `a` has ink in `b` within `folga` pixels.
    static int semPar(const std::vector<bool> &a, const std::vector<bool> &b, int folga)
    {
        // Returns how many inked entries of `a` have no ink near them in `b`. With a tolerance of
        // 2, ink at 10 is matched by ink at 12 but not at 13. Ink that only `b` has goes
        // unnoticed, so callers compare both ways.
        int faltam = 0;
        for (int i = 0; i < int(a.size()); ++i) {
            if (!a[i])
                continue;
            bool achou = false;
            // The range is clipped at both ends of `b`, which may be a little shorter or longer
            // than `a`.
            for (int j = std::max(0, i - folga); j <= std::min(int(b.size()) - 1, i + folga) && !achou; ++j)
                achou = b[j];
            faltam += !achou;
        }
        return faltam;
    }

    // Takes a copy, so the caller's list keeps its order. It serves statements without an order of
    // their own, where the server may return the rows in any sequence. Numbers sort as text:
    // "105", "23", "399", "63".
    static QStringList ordenados(QStringList l)
    {
        l.sort();
        return l;
    }

    // Finds derived classes too: asking for TRelatorioBase returns each listing window, whichever
    // class it has. Hidden windows count as well.
    template <class J> static QList<J *> janelas()
    {
        QList<J *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *j = qobject_cast<J *>(w))
                r << j;
        return r;
    }

    // The export dialog answered with `arquivo`, keeping the type it was offered.
    struct Dialogo {
        // What the dialog was last called with, plus the number of calls, so a test can check both
        // the offer and that the operator was asked once.
        QString titulo, inicial;
        QList<TTipoExportacao> tipos;
        int vezes = 0;
    };
    static TDialogoDeExportacao responder(Dialogo &visto, const QString &arquivo)
    {
        // `visto` is held by reference and `arquivo` by value: the Dialogo must stay alive as long
        // as this function is installed.
        return [&visto, arquivo](QWidget *, const QString &titulo, const QString &inicial,
                                 const QList<TTipoExportacao> &tipos, TTipoExportacao escolhido) {
            // The new value is built in full before it is assigned, so the old count is still
            // there to be increased.
            visto = {titulo, inicial, tipos, visto.vezes + 1};
            // Passes back the type that was preselected, so the radio button of the listing
            // decides the format.
            return std::optional<TArquivoDeExportacao>({arquivo, escolhido});
        };
    }

    // A model for the title, chosen to be used (or only named).
    static void escolherModelo(const QString &titulo, const QString &nome, const QByteArray &modelo,
                               const QString &tipo, bool usar = true)
    {
        // Works on the stored models directly, without a listing window, so the choice is in place
        // before the listing opens.
        TModelosDeRelatorio modelos(&ModuloDados->Empresa);
        modelos.Abrir(ChaveDoTitulo(titulo));
        modelos.Gravar(nome, modelo, tipo);
        // With `usar` false the model is stored and named in the listing, but the listing must not
        // build from it.
        GuardarEscolhaDoModelo(ChaveDaEscolhaDoModelo(ChaveDoTitulo(titulo)), {nome, usar});
    }

    // A design with one data band over the main query and a memo of its "Nome", reached as
    // `dados` names it.
    static QByteArray modeloDeNomes(const QString &dados, const QString &memo)
    {
        // `dados` only changes the memo's expression: "Campos" gives [Campos."Nome"], the form
        // used for FreeReport 2 windows, and "frpCampos" gives [frpCampos."Nome"], for the
        // FastReport ones. The band's dataset is the same in both.
        report::Report r;
        report::Page &pagina = r.addPage();
        report::Band &banda = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndPaises"),
                                             QRectF(36, 40, 684, 14));
        banda.setDataset(QStringLiteral("frpCampos"));
        banda.addMemo(memo, QRectF(0, 0, 300, 14), u'[' + dados + QStringLiteral(".\"Nome\"]"));
        return ModeloDoRelatorio(r);
    }
};

// The listing of the menu: the generated layout under the title band, the count, and the
// print road's export to each type through its file dialog.
TEST_F(ListagemFastReport, ListagemDePaisesPreviaEExportadaPelaImpressao)
{
    // Created but not shown: previewing and exporting work on a hidden window, and the test owns
    // it.
    std::unique_ptr<TRelatorioFrp3> janela(CriarListaBase(kTituloDosPaises, kSqlDosPaises, true));
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), kTituloDosPaises);
    // The colon becomes a blank and the blank after it stays, hence two blanks. The same text ends
    // the file name that the export dialog suggests further down.
    EXPECT_EQ(janela->CaminhoDasOpcoes, QStringLiteral("País  Listagem"));
    // The caller owns the returned preview; it is null when nothing could be prepared, and the
    // messages shown then tell why.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    // True because no model was chosen, so the layout was generated from the statement's fields.
    EXPECT_TRUE(janela->TelaGenerica);
    EXPECT_TRUE(qobject_cast<TVisualizacaoDeRelatorioFrp3 *>(tela.get()));
    const report::PreparedReport &preparado = tela->Preparado();
    // Fatal because pages[0] is drawn below.
    ASSERT_EQ(preparado.pageCount(), 1);
    EXPECT_EQ(textos(preparado, QStringLiteral("titEmpresa")), QStringList{"Exemplo"});
    EXPECT_EQ(textos(preparado, QStringLiteral("titTitulo")), QStringList{kTituloDosPaises});
    // The names of the generated objects are identifiers: "Código" loses its accent.
    EXPECT_EQ(textos(preparado, QStringLiteral("CabCodigo")), QStringList{"Código"});
    // The object is named after the field, while its text is the field's caption, "Descrição".
    EXPECT_EQ(textos(preparado, QStringLiteral("CabNome")), QStringList{"Descrição"});
    EXPECT_EQ(ordenados(textos(preparado, QStringLiteral("DetCodigo"))), (QStringList{"105", "23", "399", "63"}));
    EXPECT_EQ(ordenados(textos(preparado, QStringLiteral("DetNome"))),
              (QStringList{"Alemanha", "Argentina", "Brasil", "Japão"}));
    EXPECT_EQ(textos(preparado, QStringLiteral("lblContador")), QStringList{"Total de registros = "});
    EXPECT_EQ(textos(preparado, QStringLiteral("Contador")), QStringList{"4"});
    // Drawn now, because `preparado` refers into the preview window that the next line destroys.
    // 50 dpi must match the resolution used for the PDF below, or the two pictures can't be
    // compared.
    const QImage previa = report::renderPage(preparado.pages[0], 50);
    tela.reset();

    // With this box checked the print button writes a file; the radio button chosen in each case
    // sets its type.
    janela->cbxExportar->setChecked(true);
    struct Caso {
        QRadioButton *botao;
        TTipoExportacao tipo;
        const char *arquivo;
    };
    const Caso casos[] = {
        {janela->rbtPDF, TTipoExportacao::PDF, "paises.pdf"},
        {janela->rbtTexto, TTipoExportacao::Texto, "paises.txt"},
        {janela->rbtExcel, TTipoExportacao::XLSX, "paises.xlsx"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        c.botao->setChecked(true);
        Dialogo visto;
        const QString arquivo = tmp.caminho(QString::fromLatin1(c.arquivo));
        // The dialog is swapped for one run only and put back before the checks, so none of them
        // can leave it pointing at this pass's `visto`.
        const auto anterior = DefinirDialogoDeExportacao(responder(visto, arquivo));
        // Messages pile up between runs; clearing them makes the check after printing speak of
        // this export alone.
        presenter.shown.clear();
        janela->btnImprimirClick(false);
        DefinirDialogoDeExportacao(anterior);
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(visto.vezes, 1);
        EXPECT_EQ(visto.titulo, QStringLiteral("Nome do arquivo a ser gerado"));
        // Only the type of the marked button is offered, not the whole list of formats.
        EXPECT_EQ(visto.tipos, QList<TTipoExportacao>{c.tipo});
        EXPECT_TRUE(visto.inicial.endsWith(QStringLiteral("País  Listagem"))) << visto.inicial.toStdString();
        const QByteArray bytes = LerArquivo(arquivo);
        ASSERT_FALSE(bytes.isEmpty());
        switch (c.tipo) {
        case TTipoExportacao::PDF: {
            EXPECT_TRUE(bytes.startsWith("%PDF"));
            const QString texto = textoDoPdf(arquivo);
            // The blanks between columns depend on the layout, so the patterns accept any number
            // of them. The multiline option lets "^" match at the start of each line instead of
            // only at the start of the text.
            for (const char *linha : {"^ *Exemplo", "País: Listagem", "Código +Descrição", "105 +Brasil",
                                      "63 +Argentina", "23 +Alemanha", "399 +Japão", "Total de registros = +4"})
                EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha), QRegularExpression::MultilineOption)))
                    << linha << "\n" << texto.toStdString();
            // Drawn, the file has the preview's bands where the preview has them.
            const QImage pagina = imagemDoPdf(arquivo, 50);
            ASSERT_FALSE(pagina.isNull()) << "pdftoppm";
            // The two renderers round the page size differently, so two pixels in total are
            // allowed.
            EXPECT_LE(std::abs(pagina.width() - previa.width()) + std::abs(pagina.height() - previa.height()), 2);
            // Rows first, then columns, each compared both ways: one direction finds ink that is
            // missing, the other ink that is extra. Two pixels at 50 dpi are about one millimetre.
            for (bool linhas : {true, false}) {
                EXPECT_EQ(semPar(comTinta(pagina, linhas), comTinta(previa, linhas), 2), 0) << linhas;
                EXPECT_EQ(semPar(comTinta(previa, linhas), comTinta(pagina, linhas), 2), 0) << linhas;
            }
            break;
        }
        case TTipoExportacao::Texto: {
            // The file is read as one byte per character with CR LF line ends; "Japão" and the
            // title would not match if it were written in UTF-8.
            const QStringList linhas = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
            const std::string todas = linhas.join(QStringLiteral("|\n")).toStdString();
            // The pattern is anchored at both ends, so the headings must form a line of their own,
            // and a count of 1 rules out a repeated header.
            EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^C.digo +Descri..o$"))).size(), 1) << todas;
            for (const char *linha : {"105 +Brasil", "63 +Argentina", "23 +Alemanha", "399 +Japão"}) {
                EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^ *%1$").arg(QString::fromUtf8(linha)))).size(), 1)
                    << linha << "\n" << todas;
            }
            // Label and count are two separate items on the page, and the text file has to join
            // them with a single blank.
            EXPECT_EQ(linhas.filter(QStringLiteral("Total de registros = 4")).size(), 1) << todas;
            EXPECT_TRUE(linhas.contains(kTituloDosPaises)) << todas;
            break;
        }
        default: {
            // The signature of a ZIP archive, which an XLSX file is; it is fatal because the
            // archive is unpacked next.
            ASSERT_TRUE(bytes.startsWith("PK"));
            const QMap<QString, QByteArray> zip = readZip(bytes);
            // A workbook may keep a text in the shared strings or inside the sheet itself, so both
            // are joined before searching.
            QString celulas = QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")));
            for (auto i = zip.begin(); i != zip.end(); ++i)
                if (i.key().startsWith(QStringLiteral("xl/worksheets/")))
                    celulas += QString::fromUtf8(i.value());
            for (const char *texto : {"Brasil", "Argentina", "Alemanha", "Japão", "Descrição", "País: Listagem"}) {
                // Between ">" and "<" the text must fill its element, so a longer text that merely
                // contains it doesn't count.
                EXPECT_TRUE(celulas.contains(u'>' + QString::fromUtf8(texto) + u'<')) << texto;
            }
        }
        }
    }
}

// A FreeReport 2 model chosen for the title takes the listing to the FreeReport 2 window,
// which builds from it; any other choice leaves it on its own window.
// A statement with its own order, in any case or inside a sub-select, offers no order: the
// filter label and memo take the order list's place, the memo 353 pixels wide.
TEST_F(ListagemFastReport, ComandoComOrdemPropriaPoeOFiltroNoLugarDaOrdem)
{
    // Position relative to the window instead of the parent, so controls in different containers
    // can be compared.
    auto emOpcoes = [](const QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
    std::unique_ptr<TRelatorioFrp3> livre(CriarListaBase(kTituloDosPaises, kSqlDosPaises));
    ASSERT_TRUE(livre);
    livre->show();
    // Positions and visibility are only settled once the window is shown and its pending events
    // have run.
    QCoreApplication::processEvents();
    ASSERT_TRUE(livre->clbCampos->isVisible());
    // A listing without an order of its own gives the reference positions that the filter must
    // take over in the cases below.
    const int xOrdem = emOpcoes(livre->lblOrdem), xCampos = emOpcoes(livre->clbCampos);
    ASSERT_LT(xCampos, emOpcoes(livre->memFiltro)) << "without an order the list stands left of the filter";
    livre.reset();

    // The second statement has its order inside the sub-select and in upper case, so looking only
    // at the end of the text or only for lower case would miss it.
    for (const QString &sql : {kSqlDosPaises + QStringLiteral(" order by Nome"),
                               QStringLiteral("select * from (select Código, Nome from País ORDER BY Código) p")}) {
        SCOPED_TRACE(sql.toStdString());
        std::unique_ptr<TRelatorioFrp3> janela(CriarListaBase(kTituloDosPaises, sql));
        ASSERT_TRUE(janela) << presenter.texts().join(u'\n').toStdString();
        janela->show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(janela->clbCampos->isVisible());
        EXPECT_FALSE(janela->lblOrdem->isVisible());
        QWidget *lblFiltro = janela->pgnOpcoes->findChild<QWidget *>(QStringLiteral("lblFiltro"));
        ASSERT_TRUE(lblFiltro);
        // The label moves to where the order label stood, and the memo below to where the field
        // list stood.
        EXPECT_EQ(emOpcoes(lblFiltro), xOrdem);
        EXPECT_EQ(emOpcoes(janela->memFiltro), xCampos);
        EXPECT_EQ(janela->memFiltro->width(), 353);
    }
}

TEST_F(ListagemFastReport, ModeloFreeReportEscolhidoLevaAListagemDoComandoAJanelaFreeReport)
{
    // Each case varies the type of the stored model, whether it is marked for use, and which
    // listing is called. A FreeReport 2 model in use leads to the same window from both listings;
    // otherwise each listing keeps its own.
    struct Caso {
        const char *oQue;
        QString tipo;
        bool usar;
        bool frp4;
        const char *classe;
    };
    const Caso casos[] = {
        {"FreeReport 2 model", TipoModeloRelatorio, true, false, "TRelatorioFrp"},
        {"FastReport model", QStringLiteral("Fr3"), true, false, "TRelatorioFrp3"},
        {"FreeReport 2 model named, not used", TipoModeloRelatorio, false, false, "TRelatorioFrp3"},
        {"FreeReport 2 model, FastReport 4 listing", TipoModeloRelatorio, true, true, "TRelatorioFrp"},
        {"FastReport model, FastReport 4 listing", QStringLiteral("Fr3"), true, true, "TRelatorioFrp4"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oQue);
        // Taken from the expected class, since the window that will build the model decides how
        // its memo must name the data.
        const bool fr2 = QByteArray(c.classe) == "TRelatorioFrp";
        escolherModelo(kTituloDosPaises, QStringLiteral("Da empresa"),
                       fr2 ? modeloDeNomes(QStringLiteral("Campos"), QStringLiteral("memNome"))
                           : modeloDeNomes(QStringLiteral("frpCampos"), QStringLiteral("memNome")),
                       c.tipo, c.usar);
        // The presenter keeps the messages of earlier cases, which would be blamed on this one.
        presenter.shown.clear();
        if (c.frp4)
            MostrarListaBaseFrp4(kTituloDosPaises, kSqlDosPaises, QStringLiteral("Países cadastrados"), nullptr, nullptr, true);
        else
            MostrarListaBase(kTituloDosPaises, kSqlDosPaises, true);
        // The window that handed over is deleted later by the event loop; without this flush it
        // would still be counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        const QList<TRelatorioBase *> abertas = janelas<TRelatorioBase>();
        ASSERT_EQ(abertas.size(), 1); // the window it handed over from is gone
        TRelatorioBase *janela = abertas[0];
        // The exact class name is compared, because a cast would also accept a derived class.
        EXPECT_STREQ(janela->metaObject()->className(), c.classe);
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(janela->windowTitle(), kTituloDosPaises);
        EXPECT_EQ(janela->edtModelo->currentText(), QStringLiteral("Da empresa"));
        if (fr2) {
            // The chosen model is what the FreeReport 2 window builds.
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
            ASSERT_TRUE(tela);
            EXPECT_FALSE(janela->TelaGenerica);
            EXPECT_EQ(ordenados(textos(tela->Preparado(), QStringLiteral("memNome"))),
                      (QStringList{"Alemanha", "Argentina", "Brasil", "Japão"}));
        }
        // Each case must start with no listing open, or the count of one would fail in the next
        // pass.
        delete janela;
    }
}

// The copy of a dataset or a list view into #Lista: the FreeReport 2 choice opens the
// FreeReport 2 window modally; the dataset comes back to its record with its controls on, also
// when the copy fails.
TEST_F(ListagemFastReport, ListaDeUmDataSetPassaAJanelaFreeReportEDevolveODataSet)
{
    const QString titulo = QStringLiteral("Países: Lista");
    db::Dataset paises(QStringLiteral("qryPaises"));
    paises.setConnection(&ModuloDados->Empresa);
    // The order makes record numbers meaningful: 23, 63, 105, 399, so record 2 is Argentina.
    paises.setSql(QStringLiteral("select Código, Nome from País order by Código"));
    paises.open();
    struct Caso {
        const char *oQue;
        QString tipo;
        const char *classe;
    };
    const Caso casos[] = {
        {"FreeReport 2 model", TipoModeloRelatorio, "TRelatorioFrp"},
        {"FastReport model", QStringLiteral("Fr3"), "TRelatorioFrp3"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oQue);
        escolherModelo(titulo, QStringLiteral("Lista"), modeloDeNomes(QStringLiteral("Campos"), QStringLiteral("memNome")),
                       c.tipo);
        // A position in the middle: neither a fresh opening nor a walk to the end would leave the
        // dataset there by chance.
        paises.setRecNo(2);
        QStringList classes;
        // Minus one means that no listing window was seen, which differs from a listing with no
        // rows.
        int linhas = -1;
        // Starts with the wrong value, so the check below passes only if the runner really read
        // the state while the window was open.
        bool controlesDuranteAJanela = true;
        {
            // Everything is read inside the runner, because the window is gone by the time
            // ImprimirLista returns. The braces end the runner before the next case installs its
            // own.
            ui::ScopedModalRunner responder([&](QWidget *w) {
                classes << QString::fromLatin1(w->metaObject()->className());
                if (auto *j = qobject_cast<TRelatorioBase *>(w))
                    linhas = j->Campos.recordCount();
                controlesDuranteAJanela = paises.controlsDisabled();
                return int(ui::ModalResult::Cancel);
            });
            ImprimirLista(titulo, paises);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(classes, QStringList{QString::fromLatin1(c.classe)});
        EXPECT_EQ(linhas, 4);
        EXPECT_FALSE(controlesDuranteAJanela);
        // The copy walks all the rows, so the original position has to be restored explicitly.
        EXPECT_EQ(paises.recNo(), 2);
        EXPECT_FALSE(paises.controlsDisabled());
        EXPECT_TRUE(janelas<TRelatorioBase>().isEmpty());
    }

    // A list view goes the same way, from either FastReport listing.
    QTreeWidget lista;
    lista.setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
    new QTreeWidgetItem(&lista, {QStringLiteral("105"), QStringLiteral("Brasil")});
    new QTreeWidgetItem(&lista, {QStringLiteral("63"), QStringLiteral("Argentina")});
    struct DaLista {
        const char *oQue;
        QString tipo;
        bool frp4;
        const char *classe;
    };
    // Both listings crossed with both types of model; the window that opens depends on the two
    // together.
    const DaLista daLista[] = {
        {"list view, FreeReport 2 model", TipoModeloRelatorio, false, "TRelatorioFrp"},
        {"list view, FastReport model", QStringLiteral("Fr3"), false, "TRelatorioFrp3"},
        {"list view, FreeReport 2 model, FastReport 4 listing", TipoModeloRelatorio, true, "TRelatorioFrp"},
        {"list view, FastReport model, FastReport 4 listing", QStringLiteral("Fr3"), true, "TRelatorioFrp4"},
    };
    for (const DaLista &c : daLista) {
        SCOPED_TRACE(c.oQue);
        escolherModelo(titulo, QStringLiteral("Lista"), modeloDeNomes(QStringLiteral("Campos"), QStringLiteral("memNome")),
                       c.tipo);
        QStringList classes;
        int linhas = -1;
        {
            ui::ScopedModalRunner responder([&](QWidget *w) {
                classes << QString::fromLatin1(w->metaObject()->className());
                if (auto *j = qobject_cast<TRelatorioBase *>(w))
                    linhas = j->Campos.recordCount();
                return int(ui::ModalResult::Cancel);
            });
            if (c.frp4)
                ImprimirListaFrp4(titulo, lista);
            else
                ImprimirLista(titulo, lista);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(classes, QStringList{QString::fromLatin1(c.classe)});
        // One row for each top item of the tree.
        EXPECT_EQ(linhas, 2);
        EXPECT_TRUE(janelas<TRelatorioBase>().isEmpty());
    }

    // A dataset whose rows can't all be read: the error is shown, no window opens.
    paises.afterScroll.chain([](db::Dataset &d) {
        if (d.recNo() == 3)
            throw EErro(QStringLiteral("Cotação indisponível"));
    });
    // Fails when it is opened instead of while it is read. It never becomes active, which is why
    // the position checks below are conditional.
    db::Dataset inexistente(QStringLiteral("qryInexistente"));
    inexistente.setConnection(&ModuloDados->Empresa);
    inexistente.setSql(QStringLiteral("select * from TabelaQueNaoExiste"));
    struct Falha {
        const char *oQue;
        db::Dataset *dataset;
        QString tipo;
        const char *mensagem;
    };
    const Falha falhas[] = {
        {"row that fails, no model", &paises, QStringLiteral("Fr3"), "Cotação indisponível"},
        {"row that fails, FreeReport 2 model", &paises, TipoModeloRelatorio, "Cotação indisponível"},
        {"statement that fails", &inexistente, QStringLiteral("Fr3"), "TabelaQueNaoExiste"},
    };
    for (const Falha &f : falhas) {
        SCOPED_TRACE(f.oQue);
        escolherModelo(titulo, QStringLiteral("Lista"), modeloDeNomes(QStringLiteral("Campos"), QStringLiteral("memNome")),
                       f.tipo);
        // Only an open dataset has a position to set and to check again afterwards.
        if (f.dataset->isActive())
            f.dataset->setRecNo(2);
        presenter.shown.clear();
        int modais = 0;
        {
            ui::ScopedModalRunner responder([&](QWidget *) {
                // Any window counts here, listing or not; the expected number is zero.
                ++modais;
                return int(ui::ModalResult::Cancel);
            });
            ImprimirLista(titulo, *f.dataset);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(modais, 0);
        // Exactly one message: the error must be neither swallowed nor shown twice. It is fatal
        // because the text is read next.
        ASSERT_EQ(presenter.texts().size(), 1);
        EXPECT_TRUE(presenter.texts()[0].contains(QString::fromUtf8(f.mensagem))) << presenter.texts()[0].toStdString();
        // The controls were switched off for the copy and must come back although it ended in an
        // exception.
        EXPECT_FALSE(f.dataset->controlsDisabled());
        if (f.dataset->isActive()) {
            EXPECT_EQ(f.dataset->recNo(), 2);
        }
        EXPECT_TRUE(janelas<TRelatorioBase>().isEmpty());
    }
}

// The model a FastReport 4 listing is given in a field decides the layout: no column choice,
// no title elements, nothing generated. A null field leaves the generated listing.
TEST_F(ListagemFastReport, ListagemFrp4ComModeloDoCampo)
{
    Criar(QStringLiteral("CREATE TABLE Leiaute(Nome VARCHAR(20), Modelo IMAGE);"));
    db::Dataset gravar(QStringLiteral("qryGravar"));
    gravar.setConnection(&ModuloDados->Empresa);
    // The model goes in as a parameter because it is binary data, which can't be written into the
    // statement's text.
    gravar.setSql(QStringLiteral("INSERT INTO Leiaute (Nome, Modelo) VALUES (:Nome, :Modelo)"));
    gravar.paramByName(QStringLiteral("Nome")).setValue(QStringLiteral("Com"));
    gravar.paramByName(QStringLiteral("Modelo")).setValue(modeloDeNomes(QStringLiteral("frpCampos"), QStringLiteral("memPais")));
    gravar.execSQL();
    // A row with no model, to be told apart from passing no field at all.
    ModuloDados->Empresa.execute(QStringLiteral("INSERT INTO Leiaute (Nome, Modelo) VALUES ('Sem', NULL)"));
    db::Dataset leiautes(QStringLiteral("qryLeiautes"));
    leiautes.setConnection(&ModuloDados->Empresa);
    leiautes.setSql(QStringLiteral("SELECT Nome, Modelo FROM Leiaute ORDER BY Nome"));
    leiautes.open();
    ASSERT_EQ(leiautes.recordCount(), 2);
    // The reference follows the dataset: its value is that of the current record, so locating a
    // row is what selects the model.
    db::Field &modelo = leiautes.fieldByName(QStringLiteral("Modelo"));

    struct Caso {
        const char *oQue;
        const char *linha; // the Leiaute row the field stands on; none passes no field
        bool doModelo;
    };
    const Caso casos[] = {
        {"model in the field", "Com", true},
        {"null field", "Sem", false},
        {"no field", nullptr, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oQue);
        // Null for the case without a field, which must behave like the field that is null.
        const db::Field *campo = nullptr;
        if (c.linha) {
            ASSERT_TRUE(leiautes.locate(QStringLiteral("Nome"), QString::fromLatin1(c.linha)));
            campo = &modelo;
        }
        std::unique_ptr<TRelatorioFrp4> janela(
            CriarListaBaseSqlFrp4(kTituloDosPaises, kSqlDosPaises, QStringLiteral("Países cadastrados"), nullptr, campo));
        ASSERT_TRUE(janela);
        EXPECT_EQ(janela->windowTitle(), kTituloDosPaises);
        EXPECT_EQ(janela->toolTip(), QStringLiteral("Países cadastrados"));
        // With a model given, the choice of columns and the tab of title elements would have no
        // effect, so both are hidden.
        EXPECT_EQ(janela->pnlCampos->isHidden(), c.doModelo);
        EXPECT_EQ(janela->pgcInfo->isTabVisible(janela->pgcInfo->indexOf(janela->pgnElementos)), !c.doModelo);
        // Empty for a null field too, so the rest of the window needs a single test to tell the
        // two situations apart.
        EXPECT_EQ(janela->ModeloFornecido.has_value(), c.doModelo);
        // The window keeps its copy: the field's dataset may move on.
        leiautes.locate(QStringLiteral("Nome"), QStringLiteral("Sem"));
        // The dataset now stands on the row without a model, so this preview can only come from
        // the copy that the window took when it was created.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_TRUE(qobject_cast<TVisualizacaoDeRelatorioFrp4 *>(tela.get()));
        const report::PreparedReport &p = tela->Preparado();
        const QStringList gerados = nomes(p).filter(QRegularExpression(QStringLiteral("^(cab|det|tit|lblContador)")));
        if (c.doModelo) {
            EXPECT_FALSE(janela->TelaGenerica);
            EXPECT_EQ(ordenados(textos(p, QStringLiteral("memPais"))),
                      (QStringList{"Alemanha", "Argentina", "Brasil", "Japão"}));
            EXPECT_TRUE(gerados.isEmpty()) << gerados.join(u' ').toStdString();
        } else {
            EXPECT_TRUE(janela->TelaGenerica);
            EXPECT_TRUE(textos(p, QStringLiteral("memPais")).isEmpty());
            EXPECT_EQ(textos(p, QStringLiteral("CabNome")), QStringList{"Descrição"});
            EXPECT_EQ(ordenados(textos(p, QStringLiteral("DetNome"))),
                      (QStringList{"Alemanha", "Argentina", "Brasil", "Japão"}));
            EXPECT_EQ(textos(p, QStringLiteral("Contador")), QStringList{"4"});
        }
    }

    // Shown: the same window on the screen.
    ASSERT_TRUE(leiautes.locate(QStringLiteral("Nome"), QStringLiteral("Com")));
    MostrarListaBaseFrp4(kTituloDosPaises, kSqlDosPaises, QStringLiteral("Países cadastrados"), nullptr, &modelo);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    const QList<TRelatorioFrp4 *> abertas = janelas<TRelatorioFrp4>();
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_TRUE(abertas[0]->isVisible());
    EXPECT_TRUE(abertas[0]->pnlCampos->isHidden());
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(abertas[0]->Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memPais")).size(), 4);
    // The preview goes before the listing window that made it.
    tela.reset();
    delete abertas[0];
}

// Values bound to the statement's parameters hold at every opening: the preview, a filter
// the operator adds, the print road, the hand-over and the lookup window.
TEST_F(ListagemFastReport, ParametrosFixadosValemEmTodaAbertura)
{
    const QString titulo = QStringLiteral("País: Um");
    const QString sql = QStringLiteral("select Código, Nome from País where Código = :Codigo");
    // The names are given without the colon they have in the statement. 105 is Brasil, so every
    // opening can return that row at most.
    const QVariantMap parametros{{QStringLiteral("Codigo"), 105}};
    std::unique_ptr<TRelatorioFrp3> janela(CriarListaBase(titulo, sql, false, parametros));
    ASSERT_TRUE(janela);
    // The data is already open after creation, so the parameters must be bound before the first
    // opening.
    EXPECT_EQ(janela->Campos.recordCount(), 1);
    struct Caso {
        const char *filtro;
        QStringList linhas;
    };
    // The second filter admits Brasil and Argentina, but the parameter still holds the code at
    // 105. Argentina would appear only if the filter replaced the bound condition or lost its
    // value.
    const Caso casos[] = {
        {nullptr, {"Brasil"}},
        {"Descrição: Brasil;Argentina", {"Brasil"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.filtro ? c.filtro : "no filter");
        if (c.filtro)
            janela->memFiltro->setPlainText(QString::fromUtf8(c.filtro));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetNome")), c.linhas);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("Contador")), QStringList{"1"});
    }
    // A filter the bound row doesn't pass leaves nothing: the question, and No stops.
    janela->memFiltro->setPlainText(QStringLiteral("Descrição: Argentina"));
    // Answered in advance: No to continuing without records, which ends the preview with EAbort
    // instead of returning null.
    presenter.answers = {ui::ModalResult::No};
    EXPECT_THROW(janela->Visualizar(), EAbort);
    // The list was not cleared before, so a single entry also shows that the two previews above
    // asked nothing.
    EXPECT_EQ(presenter.texts(), QStringList{"Nenhum registro foi selecionado. Continuar ?"});

    // The print road's data form is bound too.
    janela->memFiltro->setPlainText(QStringLiteral("Descrição: Brasil;Argentina"));
    janela->cbxExportar->setChecked(true);
    // The text export is the simplest to search row by row.
    janela->rbtTexto->setChecked(true);
    const QString txt = tmp.caminho(QStringLiteral("um.txt"));
    Dialogo visto;
    const auto anterior = DefinirDialogoDeExportacao(responder(visto, txt));
    // Drops the question of the step before, so the check after printing sees only what this run
    // shows.
    presenter.shown.clear();
    janela->btnImprimirClick(false);
    DefinirDialogoDeExportacao(anterior);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    const QString texto = QString::fromLatin1(LerArquivo(txt));
    // The pattern wants a whole data line, from the line break before the code to the one after
    // the name. The next check also asks for digits in front of "Argentina", so the filter's own
    // text, should it be printed, would not be taken for a row.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\n *105 +Brasil\r\n")))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("\\n *\\d+ +Argentina\r\n")))) << texto.toStdString();
    // Closed so that the search below finds only the window opened by the hand-over.
    janela.reset();

    // Handed over to the FreeReport 2 listing, the values go with the statement.
    escolherModelo(titulo, QStringLiteral("Da empresa"), modeloDeNomes(QStringLiteral("Campos"), QStringLiteral("memNome")),
                   TipoModeloRelatorio);
    MostrarListaBase(titulo, sql, false, parametros);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<TRelatorioFrp *> fr2 = janelas<TRelatorioFrp>();
    // The messages are printed with a failure, because a lost parameter would show up as an error
    // from the server.
    ASSERT_EQ(fr2.size(), 1) << presenter.texts().join(u'\n').toStdString();
    {
        // The block destroys this preview before its listing window is deleted below.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(fr2[0]->Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memNome")), QStringList{"Brasil"});
    }
    delete fr2[0];

    // The lookup over a statement: its grid holds the bound rows, also after a new search.
    presenter.shown.clear();
    // Two parameters this time, each bound by its name; 105 and 63 are Brasil and Argentina.
    AbrirConsultaSQL(QStringLiteral("Países: Consulta"),
                     QStringLiteral("select Código, Nome from País where Código in (:Um, :Dois)"),
                     {{QStringLiteral("Um"), 105}, {QStringLiteral("Dois"), 63}});
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    const QList<TConsultaTabela *> consultas = janelas<TConsultaTabela>();
    ASSERT_EQ(consultas.size(), 1);
    TConsultaTabela *consulta = consultas[0];
    // Reads the names from the lookup's dataset and checks that the grid shows as many rows. An
    // absent or closed dataset gives an empty list, which fails the comparison at the caller. The
    // walk leaves the cursor at the end.
    auto nomesDaGrade = [&] {
        QStringList r;
        db::Dataset *d = consulta->ptrPesquisa;
        if (!d || !d->isActive())
            return r;
        const QAbstractItemModel *m = consulta->grdBase->model();
        // Compared before the walk, so the grid is checked in the state the search left it in.
        EXPECT_EQ(m->rowCount(), d->recordCount());
        for (d->first(); !d->eof(); d->next())
            r << d->fieldByName(QStringLiteral("Nome")).asString();
        r.sort();
        return r;
    };
    EXPECT_EQ(nomesDaGrade(), (QStringList{"Argentina", "Brasil"}));
    // A new search opens the statement again, and the values must be bound again with it.
    consulta->ExecutarBusca();
    EXPECT_EQ(nomesDaGrade(), (QStringList{"Argentina", "Brasil"}));
    // Japão passes the filter but is not among the bound codes, so only Brasil may remain.
    consulta->TextoDoFiltro = QStringLiteral("Descrição: Brasil;Japão");
    consulta->AplicarFiltro();
    EXPECT_EQ(nomesDaGrade(), QStringList{"Brasil"});
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    delete consulta;
}

// Installation option 31 archives the listings: their PDF files, from the print road and from
// the preview's "Salvar...", are PDF/A-1b; without it they are plain PDF.
TEST_F(ListagemFastReport, PdfAComAPersonalizacaoDoCliente)
{
    // The option is not part of the fixture, so it is switched off by a destructor, which also
    // runs when a fatal assertion leaves the test early.
    struct Desligar {
        ~Desligar() { DefinirPersonalizacaoCliente(31, false); }
    } desligar;
    for (const bool ligada : {true, false}) {
        SCOPED_TRACE(ligada ? "option on" : "option off");
        // Set before the listing is created, so the window and its preview both see the value of
        // this pass.
        DefinirPersonalizacaoCliente(31, ligada);
        std::unique_ptr<TRelatorioFrp3> janela(CriarListaBase(kTituloDosPaises, kSqlDosPaises, true));
        janela->cbxExportar->setChecked(true);
        janela->rbtPDF->setChecked(true);
        // Separate names for each pass, so a file left by the first can't satisfy the checks of
        // the second.
        const QString impresso = tmp.caminho(ligada ? QStringLiteral("a1b.pdf") : QStringLiteral("simples.pdf"));
        const QString salvo = tmp.caminho(ligada ? QStringLiteral("a1b-salvo.pdf") : QStringLiteral("simples-salvo.pdf"));
        Dialogo visto;
        // `anterior` holds the function from before the test. The second replacement below
        // discards its return value, so restoring `anterior` undoes both.
        const auto anterior = DefinirDialogoDeExportacao(responder(visto, impresso));
        janela->btnImprimirClick(false);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        DefinirDialogoDeExportacao(responder(visto, salvo));
        ASSERT_TRUE(tela);
        // The preview carries the option along, because its own save button writes a file without
        // going through the listing's print road.
        EXPECT_EQ(tela->PdfA, ligada);
        tela->btnSalvar->click();
        DefinirDialogoDeExportacao(anterior);
        // One `visto` serves both dialogs and keeps counting: one call for the print road and one
        // for the preview.
        EXPECT_EQ(visto.vezes, 2);
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        for (const QString &arquivo : {impresso, salvo}) {
            SCOPED_TRACE(arquivo.toStdString());
            const QByteArray pdf = LerArquivo(arquivo);
            ASSERT_TRUE(pdf.startsWith("%PDF"));
            // The metadata may state the value as an element, with ">1<" after the name, or as an
            // attribute, with quotes around it; the pattern accepts both.
            const QRegularExpression parte(QStringLiteral("pdfaid:part(>|=\")1(<|\")"));
            const QRegularExpression conformidade(QStringLiteral("pdfaid:conformance(>|=\")B(<|\")"));
            // Latin-1 turns each byte into one character, so the binary parts of the file can't
            // upset the search.
            const QString texto = QString::fromLatin1(pdf);
            EXPECT_EQ(texto.contains(parte), ligada);
            EXPECT_EQ(texto.contains(conformidade), ligada);
            // With the option off, the file must not mention the standard at all, not even with
            // another part or level.
            EXPECT_EQ(pdf.contains("pdfaid"), ligada);
        }
    }
}

}

namespace {

// A listing without a title takes its caption from the dictionary and keeps its models under
// it: the hand-over finds the operator's model, and another table's listing has none.
TEST_F(ListagemFastReport, ListagemSemTituloGuardaSeusModelosSobALegenda)
{
    // A second table gives the other listing a caption of its own, and so a different place for
    // its models.
    Criar(QStringLiteral("CREATE TABLE Moeda(Sigla VARCHAR(3), Nome VARCHAR(30));"
                         "INSERT INTO Moeda VALUES ('BRL', 'Real');"));
    {
        std::unique_ptr<TRelatorioFrp3> janela(CriarListaBase(QString(), kSqlDosPaises, true));
        // The caption built from the dictionary is "Países: Listagem", not the "País: Listagem" of
        // the other tests, so their models and options stay apart.
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Países: Listagem"));
        // Stored through the window itself, so the key is the one the window worked out from its
        // caption and not one supplied by the test.
        janela->Modelos.Gravar(QStringLiteral("Antigo"), modeloDeNomes(QStringLiteral("Campos"), QStringLiteral("memNome")),
                               TipoModeloRelatorio);
        janela->edtModelo->setEditText(QStringLiteral("Antigo"));
        // The name alone isn't enough: unless the box is checked, the listing would stay on its
        // own window further down.
        ASSERT_TRUE(janela->cbxUsarModelo->isChecked());
        // Keeps the chosen name before the window goes; MostrarListaBase below has to find it
        // again with no title to go by.
        janela->MemoriaSavePlacement();
    }
    {
        std::unique_ptr<TRelatorioFrp3> outra(CriarListaBase(QString(), QStringLiteral("select Sigla, Nome from Moeda")));
        EXPECT_EQ(outra->edtModelo->currentText(), QString());
        // An empty list as well as an empty name: without a title, all listings could end up
        // sharing one list of models.
        EXPECT_EQ(outra->edtModelo->count(), 0);
    }
    // Again without a title: the caption must be worked out before the stored choice is looked up,
    // or the hand-over would not happen.
    MostrarListaBase(QString(), kSqlDosPaises, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    const QList<TRelatorioBase *> abertas = janelas<TRelatorioBase>();
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_STREQ(abertas[0]->metaObject()->className(), "TRelatorioFrp");
    // The window that takes over receives the caption already worked out, not the empty title.
    EXPECT_EQ(abertas[0]->windowTitle(), QStringLiteral("Países: Listagem"));
    EXPECT_EQ(abertas[0]->edtModelo->currentText(), QStringLiteral("Antigo"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(abertas[0]->Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    // False shows that the stored model was built; a generated layout would have no "memNome".
    EXPECT_FALSE(abertas[0]->TelaGenerica);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memNome")).size(), 4);
    // As in the other tests, the preview is destroyed before the window it came from.
    tela.reset();
    delete abertas[0];
}

// The options of a listing (filter, title elements, export) are kept under its title: another
// listing starts from its own, and the FreeReport 2 window it hands over to has the same.
TEST_F(ListagemFastReport, OpcoesDaListagemGuardadasSobOTitulo)
{
    // The settings outlive the test: the plain options go back where they were kept.
    struct Restaurar {
        // Declared first and so destroyed last, after the windows below are gone, so nothing they
        // keep on closing can undo it. It still runs before TearDown, while the data module is
        // connected.
        ~Restaurar()
        {
            // A new listing under the same title is the way to reach the stored options, since
            // they are written through the window's controls.
            std::unique_ptr<TRelatorioFrp3> janela(CriarListaBase(kTituloDosPaises, kSqlDosPaises, true));
            janela->memFiltro->setPlainText(TextoSemFiltro);
            janela->cbxEmpresa->setChecked(false);
            janela->GravarMemorias();
        }
    } restaurar;
    {
        std::unique_ptr<TRelatorioFrp3> janela(CriarListaBase(kTituloDosPaises, kSqlDosPaises, true));
        janela->memFiltro->setPlainText(QStringLiteral("Descrição: Brasil"));
        janela->cbxEmpresa->setChecked(true);
        // Written explicitly, and the block then destroys the window, so the later ones can only
        // get these values from storage.
        janela->GravarMemorias();
    }
    {
        // The statement is the same and only the title differs, so what keeps the options apart
        // must be the title.
        std::unique_ptr<TRelatorioFrp3> outra(CriarListaBase(QStringLiteral("Moedas: Listagem"), kSqlDosPaises));
        EXPECT_EQ(outra->memFiltro->toPlainText(), TextoSemFiltro);
        EXPECT_FALSE(outra->cbxEmpresa->isChecked());
    }
    // Opened like the first one: finding its filter and mark again proves that they were read
    // back.
    std::unique_ptr<TRelatorioFrp3> mesma(CriarListaBase(kTituloDosPaises, kSqlDosPaises, true));
    EXPECT_EQ(mesma->memFiltro->toPlainText(), QStringLiteral("Descrição: Brasil"));
    EXPECT_TRUE(mesma->cbxEmpresa->isChecked());
    // Created directly, without a stored model to cause a hand-over; the title alone must lead it
    // to the same filter.
    std::unique_ptr<TRelatorioFrp> fr2(CriarListaBaseFr2(kTituloDosPaises, kSqlDosPaises));
    EXPECT_EQ(fr2->memFiltro->toPlainText(), QStringLiteral("Descrição: Brasil"));
}

}
