#include "masterdata/locais/EdicaoFeriado.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kLarguraDaJanela = 418;

// The grid's cell of a 'S'/'N' flag as a check box: a click or Space flips it.
class TCelulaDeMarcacao : public QStyledItemDelegate {
public:
    TCelulaDeMarcacao(ui::DatasetModel *modelo, QObject *pai) : QStyledItemDelegate(pai), modelo_(modelo) {}

    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->features |= QStyleOptionViewItem::HasCheckIndicator;
        opcao->checkState = Marcado(indice) ? Qt::Checked : Qt::Unchecked;
        opcao->text.clear();
    }
    bool editorEvent(QEvent *evento, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &indice) override
    {
        const bool clique = evento->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton;
        const bool espaco = evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space;
        if (!clique && !espaco)
            return false;
        db::Field *campo = modelo_->fieldAt(indice.column());
        db::Dataset *dados = modelo_->dataset();
        if (!campo || !dados || dados->lockType() == db::LockType::ReadOnly)
            return false;
        modelo_->setCurrentRow(indice.row());
        if (dados->state() == db::DatasetState::Browse)
            dados->edit();
        campo->setValue(Marcado(indice) ? QStringLiteral("N") : QStringLiteral("S"));
        return true;
    }

private:
    static bool Marcado(const QModelIndex &indice)
    {
        return indice.data().toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    }
    ui::DatasetModel *modelo_;
};

}

TEdicaoFeriado::TEdicaoFeriado(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoFeriado"));
    setWindowTitle(QStringLiteral("Feriado: Edição"));
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Geral);
    TabelaEdicao.setSql(QStringLiteral("select * from FERIADOS"));

    grdFeriados = new TGradeEdicao(this);
    grdFeriados->setObjectName(QStringLiteral("grdFeriados"));
    grdFeriados->setDataSource(&dtsTabelaEdicao);
    grdFeriados->setSelected({QStringLiteral("DATA\t12\tData"), QStringLiteral("DESCRICAO\t40\tDescrição"),
                              QStringLiteral("Fixo\t5\tFixo")});
    grdFeriados->setItemDelegateForColumn(2, new TCelulaDeMarcacao(grdFeriados->datasetModel(), grdFeriados));
    AreaCliente()->addWidget(grdFeriados, 1);
    for (QPushButton *b : {btnCancelar, btnAplicar, btnLocalizar, btnIncluir, btnExcluir})
        b->hide();
    // The base's OK saves only through "Aplicar", which this window hides.
    disconnect(btnOK, &QPushButton::clicked, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoFeriado::btnOKClick"), [this] { btnOKFeriadoClick(); }));

    TabelaEdicao.open();
    Inicializar();
    // The base opened a new row; the window starts on the first holiday instead.
    {
        TValorTemporario ignorando(IgnorarAlteracoes, true);
        TabelaEdicao.cancel();
        TabelaEdicao.first();
    }
    resize(kLarguraDaJanela, 320);
}

void TEdicaoFeriado::btnOKFeriadoClick()
{
    grdFeriados->FecharEditor();
    if (TabelaEdicao.state() == db::DatasetState::Insert && RegistroVazio(TabelaEdicao)) {
        TValorTemporario ignorando(IgnorarAlteracoes, true);
        TabelaEdicao.cancel();
    } else if (TabelaEdicao.state() != db::DatasetState::Browse) {
        QString mensagem;
        GravarRegistro(true, mensagem, nullptr, true);
        if (!mensagem.isEmpty())
            return;
    }
    Fechar();
}

void AbrirEdicaoFeriado(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    QPointer<TEdicaoFeriado> form = new TEdicaoFeriado(ui::mainWindow(), std::move(solicitante));
    MostrarForm(form);
    // An MDI frame opens at the size the panels ask for; the window keeps its own width.
    if (form && form->isVisible() && form->width() != kLarguraDaJanela)
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
            moldura->resize(moldura->width() - form->width() + kLarguraDaJanela, moldura->height());
}
