#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/report/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/Units.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}
}

TVisualizacaoDeRelatorio::TVisualizacaoDeRelatorio(QWidget *dono) : QWidget(dono, Qt::Window)
{
    setObjectName(QStringLiteral("VisualizacaoDeRelatorio"));
    setWindowTitle(QStringLiteral("VisualizacaoDeRelatorio"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(702, 335);
    setMinimumSize(406, 114);

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *barra = new QHBoxLayout(painel);
    btnSalvar = botao(painel, "btnSalvar", QStringLiteral("Salvar..."), QStringLiteral("Salvar relatório emitido"));
    btnImprimir = botao(painel, "btnImprimir", QStringLiteral("Imprimir..."), QStringLiteral("Imprimir este relatório"));
    btnProcurar = botao(painel, "btnProcurar", QStringLiteral("Procurar..."),
                        QStringLiteral("Procurar texto no relatório <Ctrl F>"));
    btnProcurarProxima = botao(painel, "btnProcurarProxima", QStringLiteral("Próxima..."),
                               QStringLiteral("Procurar próxima ocorrência do texto no relatório <F3>"));
    btnEditar = botao(painel, "btnEditar", QStringLiteral("Editar"), QStringLiteral("Editar o relatório emitido"));
    btnEditar->hide();
    cbxZoom = new QComboBox(painel);
    cbxZoom->setObjectName(QStringLiteral("cbxZoom"));
    cbxZoom->addItems({QStringLiteral("Padrão"), QStringLiteral("Toda a página"), QStringLiteral("Duas páginas"),
                       QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
                       QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("10%")});
    cbxZoom->setCurrentIndex(5);
    for (QWidget *w : {static_cast<QWidget *>(btnSalvar), static_cast<QWidget *>(btnImprimir),
                       static_cast<QWidget *>(btnProcurar), static_cast<QWidget *>(btnProcurarProxima),
                       static_cast<QWidget *>(btnEditar)})
        barra->addWidget(w);
    barra->addWidget(new QLabel(QStringLiteral("Zoom:"), painel));
    barra->addWidget(cbxZoom);
    barra->addStretch();

    auto *rolagem = new QScrollArea(this);
    Preview = new TPreviewDoRelatorio(rolagem);
    Preview->setObjectName(QStringLiteral("Preview"));
    rolagem->setWidget(Preview);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(painel);
    layout->addWidget(rolagem, 1);

    connect(cbxZoom, &QComboBox::currentIndexChanged, this, [this, rolagem](int i) {
        static const double percentuais[] = {0, 0, 0, 2.0, 1.5, 1.0, 0.75, 0.5, 0.25, 0.1};
        if (i >= 3) {
            Preview->DefinirZoom(percentuais[i]);
            return;
        }
        const report::PreparedReport &p = preparado_;
        if (p.pages.empty())
            return;
        // Engine units to screen pixels at 100%: a unit is 1/91.44 inch.
        const QSizeF pagina = p.pages[size_t(Preview->Pagina())].size * (logicalDpiX() / report::kUnitsPerInch);
        const QSize area = rolagem->viewport()->size();
        const double largura = area.width() / pagina.width();
        const double inteira = std::min(largura, area.height() / pagina.height());
        Preview->DefinirZoom(i == 0 ? largura : i == 1 ? inteira : inteira / 2);
    });

    Campos.setConnection(ModuloDados ? &ModuloDados->Empresa : nullptr);
    Campos.setCommandTimeout(0);
    if (ModuloDados)
        ModuloDados->LigarDataSet(Campos);
    Relatorio.addDataset(QStringLiteral("frpCampos"), Campos);
}

TVisualizacaoDeRelatorio::~TVisualizacaoDeRelatorio() = default;

QList<db::Dataset *> TVisualizacaoDeRelatorio::DataSets()
{
    QList<db::Dataset *> r;
    if (Campos.tag() != -1 && !Campos.sqlText().trimmed().isEmpty())
        r << &Campos;
    return r;
}

db::Dataset *TVisualizacaoDeRelatorio::QueryPrincipal() const
{
    report::ReportDataset *d = Relatorio.findDataset(QStringLiteral("frpCampos"));
    return d ? d->dbDataset() : nullptr;
}

bool TVisualizacaoDeRelatorio::Preparar()
{
    try {
        const bool pronto = Relatorio.prepare();
        preparado_ = Relatorio.prepared();
        return pronto;
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

void TVisualizacaoDeRelatorio::MostrarPreparado()
{
    Preview->DefinirRelatorio(&preparado_);
}

void TVisualizacaoDeRelatorio::showEvent(QShowEvent *evento)
{
    const QString titulo = Relatorio.title();
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Visualização de relatório")
                                    : QStringLiteral("Visualização de \"%1\"").arg(titulo));
    cbxZoom->setCurrentIndex(5);
    Preview->DefinirZoom(1.0);
    QWidget::showEvent(evento);
}

TPreviewDoRelatorio::TPreviewDoRelatorio(QWidget *pai) : QWidget(pai) {}

void TPreviewDoRelatorio::DefinirRelatorio(const report::PreparedReport *relatorio)
{
    relatorio_ = relatorio;
    pagina_ = 0;
    atualizar();
}

void TPreviewDoRelatorio::IrParaPagina(int pagina)
{
    if (!relatorio_ || relatorio_->pages.empty())
        return;
    pagina_ = std::clamp(pagina, 0, relatorio_->pageCount() - 1);
    atualizar();
}

QSize TPreviewDoRelatorio::sizeHint() const
{
    if (!relatorio_ || relatorio_->pages.empty())
        return {100, 100};
    const QSizeF s = relatorio_->pages[size_t(pagina_)].size * (zoom_ * logicalDpiX() / report::kUnitsPerInch);
    return s.toSize();
}

void TPreviewDoRelatorio::atualizar()
{
    resize(sizeHint());
    update();
}

void TPreviewDoRelatorio::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!relatorio_ || relatorio_->pages.empty())
        return;
    report::PaintOptions opcoes;
    opcoes.raiseErrors = false;
    report::paintPage(p, relatorio_->pages[size_t(pagina_)], zoom_ * logicalDpiX() / report::kUnitsPerInch, opcoes);
}
