#include "masterdata/categorias/ArvoreDeNiveis.h"

#include "Repositorio/core/ValorTemporario.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"

#include <QHeaderView>

namespace {
constexpr int kPapelNivel = Qt::UserRole;
constexpr int kPapelCodigo = Qt::UserRole + 1;
}

TArvoreDeNiveis::TArvoreDeNiveis(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *atual, QTreeWidgetItem *) {
        if (sincronizando_ || !atual)
            return;
        Posicionar(atual);
        if (AoMudar)
            AoMudar();
    });
}

void TArvoreDeNiveis::DefinirNiveis(std::vector<db::Dataset *> niveis, const QString &campoCodigo,
                                    const QString &campoDescricao)
{
    niveis_ = std::move(niveis);
    campoCodigo_ = campoCodigo;
    campoDescricao_ = campoDescricao;
    for (size_t i = 0; i < niveis_.size(); ++i) {
        const int nivel = int(i);
        niveis_[i]->afterScroll.chain([this, nivel](db::Dataset &) { SeguirDataSet(nivel); });
    }
}

int TArvoreDeNiveis::NivelAtual() const
{
    const QTreeWidgetItem *item = currentItem();
    return item ? item->data(0, kPapelNivel).toInt() : -1;
}

db::Dataset *TArvoreDeNiveis::DataSetAtual() const
{
    const int nivel = NivelAtual();
    return nivel >= 0 && nivel < int(niveis_.size()) ? niveis_[size_t(nivel)] : nullptr;
}

QString TArvoreDeNiveis::CodigoAtual() const
{
    const QTreeWidgetItem *item = currentItem();
    return item ? item->data(0, kPapelCodigo).toString() : QString();
}

QString TArvoreDeNiveis::Texto(db::Dataset &nivel) const
{
    const db::Field &codigo = nivel.fieldByName(campoCodigo_);
    const QString mascara = codigo.editMask();
    const QString texto = mascara.isEmpty() ? codigo.asString().trimmed() : db::formatMaskText(mascara, codigo.asString().trimmed());
    return texto + QStringLiteral(" - ") + nivel.fieldByName(campoDescricao_).asString().trimmed();
}

void TArvoreDeNiveis::Ler(int nivel, QTreeWidgetItem *pai)
{
    db::Dataset &d = *niveis_[size_t(nivel)];
    if (nivel > 0) {
        // A detail reloads only when its parent's code changes; the rows may have changed.
        d.close();
        d.open();
    }
    if (!d.isActive())
        return;
    for (d.first(); !d.eof(); d.next()) {
        const QString codigo = d.fieldByName(campoCodigo_).asString().trimmed();
        auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(this);
        item->setText(0, Texto(d));
        item->setData(0, kPapelNivel, nivel);
        item->setData(0, kPapelCodigo, codigo);
        itens_.insert(codigo, item);
        if (nivel + 1 < int(niveis_.size()))
            Ler(nivel + 1, item);
    }
}

void TArvoreDeNiveis::Recarregar()
{
    if (niveis_.empty())
        return;
    const QString anterior = CodigoAtual();
    {
        TValorTemporario<bool> guarda(sincronizando_, true);
        clear();
        itens_.clear();
        db::Dataset &topo = *niveis_.front();
        topo.close();
        topo.open();
        Ler(0, nullptr);
        expandAll();
    }
    if (anterior.isEmpty() || !Selecionar(anterior)) {
        if (QTreeWidgetItem *primeiro = topLevelItem(0)) {
            TValorTemporario<bool> guarda(sincronizando_, true);
            setCurrentItem(primeiro);
            Posicionar(primeiro);
        }
    }
}

bool TArvoreDeNiveis::Selecionar(const QString &codigo)
{
    QTreeWidgetItem *item = itens_.value(codigo.trimmed());
    if (!item)
        return false;
    TValorTemporario<bool> guarda(sincronizando_, true);
    setCurrentItem(item);
    Posicionar(item);
    return true;
}

void TArvoreDeNiveis::Posicionar(QTreeWidgetItem *item)
{
    std::vector<QTreeWidgetItem *> caminho;
    for (QTreeWidgetItem *i = item; i; i = i->parent())
        caminho.insert(caminho.begin(), i);
    TValorTemporario<bool> guarda(sincronizando_, true);
    for (QTreeWidgetItem *i : caminho) {
        const int nivel = i->data(0, kPapelNivel).toInt();
        db::Dataset &d = *niveis_[size_t(nivel)];
        if (d.isActive() && d.fieldByName(campoCodigo_).asString().trimmed() != i->data(0, kPapelCodigo).toString())
            d.locate(campoCodigo_, i->data(0, kPapelCodigo));
    }
}

void TArvoreDeNiveis::SeguirDataSet(int nivel)
{
    if (sincronizando_)
        return;
    db::Dataset &d = *niveis_[size_t(nivel)];
    if (!d.isActive() || d.isEmpty())
        return;
    if (QTreeWidgetItem *item = itens_.value(d.fieldByName(campoCodigo_).asString().trimmed())) {
        TValorTemporario<bool> guarda(sincronizando_, true);
        setCurrentItem(item);
    }
}
