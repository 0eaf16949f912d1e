#include "Repositorio/reports/Exportacao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/report/Error.h"
#include "platform/report/FileExports.h"
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"
#include "platform/report/TextExporter.h"

#include <QMap>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/ui/Cursor.h"
#include "platform/ui/Modal.h"

#include <QScopeGuard>

namespace {

struct Tipo {
    TTipoExportacao tipo;
    const char *aceita;
    const char *padrao;
    const char *filtro;
};
constexpr std::array kTipos{
    Tipo{TTipoExportacao::Texto, ".txt", "txt", "Texto (*.txt)|*.txt"},
    Tipo{TTipoExportacao::HTML, ".html", "html", "HTML (*.html)|*.html"},
    Tipo{TTipoExportacao::RTF, ".rtf", "rtf", "Rich Text (*.rtf)|*.rtf"},
    Tipo{TTipoExportacao::ExcelCSV, ".csv", "csv", "Excel (*.csv)|*.csv"},
    Tipo{TTipoExportacao::ExcelXML, ".xml", "xml", "Excel (*.xml)|*.xml"},
    Tipo{TTipoExportacao::JPEG, ".jpeg", "jpeg", "JPEG (*.jpeg)|*.jpeg"},
    Tipo{TTipoExportacao::PDF, ".pdf", "pdf", "PDF (*.pdf)|*.pdf"},
    Tipo{TTipoExportacao::XLSX, ".xlsx", "xlsx", "Excel (*.xlsx)|*.xlsx"},
};

const Tipo &de(TTipoExportacao t)
{
    for (const Tipo &x : kTipos)
        if (x.tipo == t)
            return x;
    return kTipos.back();
}

}

QString ExtensaoAceita(TTipoExportacao tipo) { return QString::fromLatin1(de(tipo).aceita); }
QString ExtensaoPadrao(TTipoExportacao tipo) { return QString::fromLatin1(de(tipo).padrao); }
QString FiltroDoDialogo(TTipoExportacao tipo) { return QString::fromLatin1(de(tipo).filtro); }

bool TipoPelaExtensao(const QString &arquivo, TTipoExportacao &tipo)
{
    static const TTipoExportacao ordem[] = {TTipoExportacao::Texto,    TTipoExportacao::PDF,
                                            TTipoExportacao::RTF,      TTipoExportacao::HTML,
                                            TTipoExportacao::ExcelCSV, TTipoExportacao::ExcelXML,
                                            TTipoExportacao::JPEG,     TTipoExportacao::XLSX};
    for (TTipoExportacao t : ordem)
        if (arquivo.endsWith(ExtensaoAceita(t), Qt::CaseInsensitive)) {
            tipo = t;
            return true;
        }
    return false;
}

namespace {

// A report laid out in a proportional font has lines closer than a text line: the text file
// gets one row per line of the report by stretching the vertical scale to the most common
// distance between the lines on its pages. The distance comes from where the layout put them,
// not from the font that drew them, which is whatever the machine matched and whose height is
// no whole number of units: rows scaled by it drift and two lines end on one row. Layouts
// whose lines are a text line apart or more are written as they stand.
class TPassosDoTexto {
public:
    void Contar(const report::PreparedPage &pagina)
    {
        topos_.clear();
        for (const report::PreparedItem &item : pagina.items)
            if (item.kind == report::PreparedItem::Kind::Text && !vazio(item))
                topos_.push_back(qRound64((item.rect.top() + item.padding) * 100));
        std::sort(topos_.begin(), topos_.end());
        topos_.erase(std::unique(topos_.begin(), topos_.end()), topos_.end());
        for (size_t i = 1; i < topos_.size(); ++i)
            if (topos_[i] - topos_[i - 1] >= kMenorPasso * 100)
                ++passos_[topos_[i] - topos_[i - 1]];
    }
    report::TextExportOptions Opcoes() const
    {
        report::TextExportOptions opcoes;
        qint64 maisComum = 0;
        int vezes = 0;
        for (auto it = passos_.cbegin(); it != passos_.cend(); ++it)
            if (it.value() > vezes) {
                maisComum = it.key();
                vezes = it.value();
            }
        const double passo = double(maisComum) / 100.0;
        if (passo > 0 && passo < opcoes.cellHeight)
            opcoes.scaleY = opcoes.cellHeight / passo;
        return opcoes;
    }

private:
    // Texts of one row may stand a unit or so apart; such a step is no line.
    static constexpr double kMenorPasso = 2;
    static bool vazio(const report::PreparedItem &item)
    {
        for (const QString &linha : item.lines)
            for (QChar c : linha)
                if (!c.isSpace())
                    return false;
        return true;
    }
    QMap<qint64, int> passos_;
    std::vector<qint64> topos_;
};

report::TextExportOptions OpcoesDoTexto(const report::PreparedReport &relatorio)
{
    TPassosDoTexto passos;
    for (const report::PreparedPage &pagina : relatorio.pages)
        passos.Contar(pagina);
    return passos.Opcoes();
}

report::TextExportOptions OpcoesDoTexto(const report::PageSource &paginas)
{
    TPassosDoTexto passos;
    for (int i = 0; i < paginas.pageCount(); ++i)
        passos.Contar(*paginas.page(i));
    return passos.Opcoes();
}

// The text file in one layout: the distance between the lines is learnt from the first pages,
// held until then, and the rest is written as it comes. The distance is counted over every
// page still; should the whole report's differ from the first pages' (a rare layout), the
// file is dropped and the report laid out again with the distance now known.
class TTextoEmFluxo : public report::PageSink {
public:
    explicit TTextoEmFluxo(const QString &arquivo) : arquivo_(arquivo) {}
    // The second layout of a report whose distance the first one learnt.
    TTextoEmFluxo(const QString &arquivo, const report::TextExportOptions &opcoes) : arquivo_(arquivo), conhecidas_(true)
    {
        escritor_ = std::make_unique<report::TextPageWriter>(arquivo_, opcoes);
    }
    bool page(const report::PreparedPage &pagina) override
    {
        if (conhecidas_)
            return escritor_->page(pagina);
        passos_.Contar(pagina);
        if (escritor_)
            return escritor_->page(pagina);
        retidas_.push_back(pagina);
        if (retidas_.size() >= kPaginasRetidas)
            escreverRetidas();
        return true;
    }
    bool textOnly() const override { return true; }
    // False when the distance of the whole report is not the one written: nothing is left
    // written, and the report is to be laid out again with Opcoes().
    bool Concluir()
    {
        if (!escritor_) // every page held: the distance is the whole report's
            escreverRetidas();
        else if (!conhecidas_ && passos_.Opcoes().scaleY != usadas_.scaleY) {
            escritor_.reset();
            return false;
        }
        escritor_->finish();
        return true;
    }
    report::TextExportOptions Opcoes() const { return passos_.Opcoes(); }

private:
    // A listing's first pages hold every distance its others do: its bands.
    static constexpr size_t kPaginasRetidas = 4;
    void escreverRetidas()
    {
        usadas_ = passos_.Opcoes();
        escritor_ = std::make_unique<report::TextPageWriter>(arquivo_, usadas_);
        for (const report::PreparedPage &pagina : retidas_)
            escritor_->page(pagina);
        retidas_.clear();
        retidas_.shrink_to_fit();
    }
    QString arquivo_;
    bool conhecidas_ = false;
    TPassosDoTexto passos_;
    report::TextExportOptions usadas_;
    std::vector<report::PreparedPage> retidas_;
    std::unique_ptr<report::TextPageWriter> escritor_;
};

}

bool ExportaEmFluxo(TTipoExportacao tipo)
{
    return tipo == TTipoExportacao::PDF || tipo == TTipoExportacao::Texto || tipo == TTipoExportacao::ExcelCSV
           || tipo == TTipoExportacao::HTML;
}

bool ExportarRelatorioEmFluxo(const std::function<bool(report::PageSink &)> &preparar, const QString &titulo,
                              const QString &arquivo, TTipoExportacao tipo, bool pdfA)
{
    try {
        if (tipo == TTipoExportacao::Texto) {
            report::TextExportOptions opcoes;
            {
                TTextoEmFluxo texto(arquivo);
                if (!preparar(texto))
                    return false;
                if (texto.Concluir())
                    return true;
                opcoes = texto.Opcoes();
            }
            TTextoEmFluxo texto(arquivo, opcoes);
            if (!preparar(texto))
                return false;
            texto.Concluir();
            return true;
        }
        if (tipo == TTipoExportacao::ExcelCSV) {
            report::CsvPageWriter csv(arquivo);
            if (!preparar(csv))
                return false;
            csv.finish();
            return true;
        }
        if (tipo == TTipoExportacao::HTML) {
            report::HtmlPageWriter html(arquivo, titulo);
            if (!preparar(html))
                return false;
            html.finish();
            return true;
        }
        if (tipo != TTipoExportacao::PDF)
            throw EErro(QStringLiteral("Exportação deste tipo não é feita página a página"));
        report::PdfOptions opcoes;
        opcoes.pdfA1b = pdfA;
        report::PdfPageWriter pdf(arquivo, titulo, opcoes);
        if (!preparar(pdf))
            return false;
        pdf.finish();
        return true;
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

void ExportarRelatorio(const report::PreparedReport &relatorio, const QString &arquivo, TTipoExportacao tipo,
                       bool pdfA)
{
    try {
        switch (tipo) {
        case TTipoExportacao::Texto: report::TextExporter(OpcoesDoTexto(relatorio)).exportToFile(relatorio, arquivo); break;
        case TTipoExportacao::HTML: report::exportHtml(relatorio, arquivo); break;
        case TTipoExportacao::RTF: report::exportRtf(relatorio, arquivo); break;
        case TTipoExportacao::ExcelCSV: report::exportCsv(relatorio, arquivo); break;
        case TTipoExportacao::ExcelXML: report::exportExcelXml(relatorio, arquivo); break;
        case TTipoExportacao::JPEG: report::exportJpeg(relatorio, arquivo); break;
        case TTipoExportacao::PDF: {
            report::PdfOptions opcoes;
            opcoes.pdfA1b = pdfA;
            report::exportPdf(relatorio, arquivo, opcoes);
            break;
        }
        case TTipoExportacao::XLSX: report::exportXlsx(relatorio, arquivo); break;
        }
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

void ExportarPaginas(const report::PageSource &paginas, const QString &arquivo, TTipoExportacao tipo, bool pdfA)
{
    if (const auto *inteiro = dynamic_cast<const report::HeldPages *>(&paginas)) {
        ExportarRelatorio(*inteiro->wholeReport(), arquivo, tipo, pdfA);
        return;
    }
    try {
        if (tipo == TTipoExportacao::PDF) {
            report::PdfOptions opcoes;
            opcoes.pdfA1b = pdfA;
            report::PdfPageWriter pdf(arquivo, paginas.title(), opcoes);
            paginas.replay(pdf);
            pdf.finish();
        } else if (tipo == TTipoExportacao::Texto) {
            // The distance between the lines from every page first, as the whole report gives it.
            report::TextPageWriter texto(arquivo, OpcoesDoTexto(paginas));
            paginas.replay(texto);
            texto.finish();
        } else if (tipo == TTipoExportacao::ExcelCSV) {
            report::CsvPageWriter csv(arquivo);
            paginas.replay(csv);
            csv.finish();
        } else if (tipo == TTipoExportacao::HTML) {
            report::HtmlPageWriter html(arquivo, paginas.title());
            paginas.replay(html);
            html.finish();
        } else if (tipo == TTipoExportacao::JPEG) {
            report::exportJpeg(paginas, arquivo);
        } else {
            ExportarRelatorio(*paginas.wholeReport(), arquivo, tipo, pdfA);
        }
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

bool ExportarPelaExtensao(const report::PreparedReport &relatorio, const QString &arquivo, bool pdfA)
{
    TTipoExportacao tipo;
    if (!TipoPelaExtensao(arquivo, tipo)) {
        MensagemErro(QStringLiteral("Exportação não pode ser realizada porque o arquivo destino contém extensão inválida"));
        return false;
    }
    ExportarRelatorio(relatorio, arquivo, tipo, pdfA);
    return true;
}

namespace {

// "PDF (*.pdf)|*.pdf" as the file dialog reads it.
QString filtroDoQt(TTipoExportacao tipo)
{
    return FiltroDoDialogo(tipo).section(u'|', 0, 0);
}

std::optional<TArquivoDeExportacao> dialogoDoSistema(QWidget *pai, const QString &titulo, const QString &inicial,
                                                     const QList<TTipoExportacao> &tipos, TTipoExportacao escolhido)
{
    QFileDialog dialogo(pai, titulo);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Our own dialog: the desktop's chooser, a window of another toolkit, may come up blank
    // over the program's windows, and the keyboard can't reach it.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question is ours, once the extension is known.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filtros;
    for (TTipoExportacao t : tipos)
        filtros << filtroDoQt(t);
    dialogo.setNameFilters(filtros);
    dialogo.selectNameFilter(filtroDoQt(escolhido));
    dialogo.setDirectory(QFileInfo(inicial).absolutePath());
    dialogo.selectFile(QFileInfo(inicial).fileName());
    if (ui::runModal(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    TArquivoDeExportacao r{dialogo.selectedFiles().first(), escolhido};
    const qsizetype i = filtros.indexOf(dialogo.selectedNameFilter());
    if (i >= 0)
        r.Tipo = tipos[i];
    return r;
}

TDialogoDeExportacao &dialogoDeExportacao()
{
    static TDialogoDeExportacao d;
    return d;
}

}

TDialogoDeExportacao DefinirDialogoDeExportacao(TDialogoDeExportacao dialogo)
{
    return std::exchange(dialogoDeExportacao(), std::move(dialogo));
}

QString PastaDosDocumentos()
{
    // A new user may have no documents folder yet: the dialog would then open wherever the
    // program was started from.
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documentos.isEmpty() || !QFileInfo(documentos).isDir() ? QDir::homePath() : documentos;
}

QString CaminhoDeExportacao(const QString &nome)
{
    const QString limpo = nome.trimmed();
    if (limpo.isEmpty() || !QFileInfo(limpo).isRelative())
        return limpo;
    return QDir(PastaDosDocumentos()).filePath(limpo);
}

bool ConfirmarSobrescrita(const QString &arquivo)
{
    return !QFileInfo::exists(arquivo)
           || Perguntar(QStringLiteral("Arquivo %1 já existe, sobrescrever?").arg(QDir::toNativeSeparators(arquivo)),
                        pbSimNao | pbSegundoBotaoPadrao)
                  == rpSim;
}

std::optional<TArquivoDeExportacao> EscolherArquivoDeExportacao(QWidget *pai, const QString &titulo,
                                                                const QString &nome,
                                                                const QList<TTipoExportacao> &tipos,
                                                                TTipoExportacao escolhido)
{
    QString inicial = nome.isEmpty() ? QStringLiteral("Relatório") : nome;
    if (QFileInfo(inicial).isRelative())
        inicial = QDir(PastaDosDocumentos()).filePath(inicial);
    const QList<TTipoExportacao> oferecidos = tipos.isEmpty() ? QList<TTipoExportacao>{escolhido} : tipos;
    // The print road runs under the hourglass; the operator answers with the arrow.
    const short cursor = ui::screenCursor();
    ui::setScreenCursor(ui::cursor::Arrow);
    const auto restaurar = qScopeGuard([cursor] { ui::setScreenCursor(cursor); });
    const std::optional<TArquivoDeExportacao> escolha =
        dialogoDeExportacao() ? dialogoDeExportacao()(pai, titulo, inicial, oferecidos, escolhido)
                              : dialogoDoSistema(pai, titulo, inicial, oferecidos, escolhido);
    if (!escolha || escolha->Arquivo.trimmed().isEmpty())
        return std::nullopt;
    TArquivoDeExportacao r = *escolha;
    TTipoExportacao pelaExtensao;
    if (TipoPelaExtensao(r.Arquivo, pelaExtensao) && oferecidos.contains(pelaExtensao))
        r.Tipo = pelaExtensao;
    else
        r.Arquivo += ExtensaoAceita(r.Tipo);
    if (!ConfirmarSobrescrita(r.Arquivo))
        return std::nullopt;
    return r;
}
