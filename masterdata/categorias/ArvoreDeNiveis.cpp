/*
 * Keeps a tree widget and a chain of datasets, one per code level, standing on the same row.
 * Recarregar reopens the top dataset and Ler descends recursively, making a node per row and
 * indexing it by trimmed code. After that a move in the tree reaches the datasets through
 * Posicionar, and a scroll of a dataset reaches the tree through SeguirDataSet. Both directions
 * share sincronizando_, raised around moves made by code so that one side does not answer the
 * other. CriarNiveisDaArvore builds the linked datasets for such a tree and does the first load.
 */
#include "masterdata/categorias/ArvoreDeNiveis.h"

#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ValorTemporario.h"
#include "platform/db/DataSource.h"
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
        // setCurrentItem and clear() raise this signal too; the flag drops those, and a null
        // current item has no row to go to.
        if (sincronizando_ || !atual)
            return;
        // The datasets move before the callback runs, so AoMudar already finds every level down to
        // the node on its row.
        Posicionar(atual);
        if (AoMudar)
            AoMudar();
    });
}

void TArvoreDeNiveis::DefinirNiveis(std::vector<db::Dataset *> niveis, const QString &campoCodigo,
                                    const QString &campoDescricao)
{
    // The tree keeps plain pointers and owns none of the datasets, so they must live as long as it
    // uses them.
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
    // With the mask "9.99;0;_" a stored 101 reads "1.01"; a field without a mask shows the trimmed
    // code as it is.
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
        // The children are read while this row is still current, because the next level takes its
        // parameter from it; calling next() first would hang them under the wrong node.
        if (nivel + 1 < int(niveis_.size()))
            Ler(nivel + 1, item);
    }
}

void TArvoreDeNiveis::Recarregar()
{
    if (niveis_.empty())
        return;
    // Taken before clear(), which deletes the nodes the code is read from.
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
    // A first load has no earlier code and a deleted one is no longer found; both fall back to the
    // first top node. An empty table has none, so nothing is selected and NivelAtual gives -1.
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
    // The guard silences the signal handler that would position the datasets, hence the explicit
    // call to Posicionar; AoMudar is not raised.
    TValorTemporario<bool> guarda(sincronizando_, true);
    setCurrentItem(item);
    Posicionar(item);
    return true;
}

void TArvoreDeNiveis::Posicionar(QTreeWidgetItem *item)
{
    std::vector<QTreeWidgetItem *> caminho;
    // The path is built top level first, because moving a level changes which rows the one below
    // it lists. For 101 under 1, the top goes to 1 before 101 is searched for among its children.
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
    // Just the selection moves, as the dataset is already on the row; a code with no node leaves
    // the tree as it was.
    if (QTreeWidgetItem *item = itens_.value(d.fieldByName(campoCodigo_).asString().trimmed())) {
        TValorTemporario<bool> guarda(sincronizando_, true);
        setCurrentItem(item);
    }
}

// `niveis` needs at least one entry, since the first dataset is opened unconditionally. For the
// levels "9" and "99", largura goes 1, 3 and anterior 0, 1: the first query lists codes of length
// 1, the second those of length 3 whose first character is the current top code.
void CriarNiveisDaArvore(TArvoreDeNiveis &arvore, const QStringList &niveis, const QString &tabela, const QString &campo,
                         const QString &descricao, std::vector<std::unique_ptr<db::Dataset>> &datasets,
                         std::vector<std::unique_ptr<db::DataSource>> &fontes, QStringList &mascaras)
{
    std::vector<db::Dataset *> daArvore;
    int largura = 0, anterior = 0;
    QString mascaraDoNivel;
    const QString selecao = QStringLiteral("select rtrim(%1) as %1, %2 from %3").arg(campo, descricao, tabela);
    for (qsizetype i = 0; i < niveis.size(); ++i) {
        anterior = largura;
        largura += int(niveis[i].size());
        const QString noves(niveis[i].size(), u'9');
        mascaraDoNivel = i == 0 ? noves : mascaraDoNivel + u'.' + noves;
        mascaras << mascaraDoNivel;
        auto d = std::make_unique<db::Dataset>(i == 0 ? QStringLiteral("qryNivel_1")
                                                      : i == 1 ? QStringLiteral("qryNivel_n")
                                                               : QStringLiteral("qryNivel_%1").arg(i + 1));
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setTag(int(i) + 1);
        if (i == 0)
            d->setSql(QStringList{selecao, QStringLiteral("where len(rtrim(%1)) = %2").arg(campo).arg(largura),
                                  QStringLiteral("order by %1").arg(campo)});
        else
            d->setSql(QStringList{selecao, QStringLiteral("where substring(%1, 1, %2) = :%1").arg(campo).arg(anterior),
                                  QStringLiteral("and len(rtrim(%1)) = %2").arg(campo).arg(largura), QStringLiteral("order by %1").arg(campo)});
        d->beforeOpen.set([](db::Dataset &x) {
            if (ModuloDados)
                ModuloDados->DoBeforeOpen(x);
        });
        // the level's display mask, separators shown and not stored
        d->afterOpen.set([&mascaras, campo](db::Dataset &x) {
            const int nivel = x.tag();
            if (db::Field *f = x.findField(campo); f && nivel >= 1 && nivel <= mascaras.size())
                f->setEditMask(mascaras[nivel - 1] + QStringLiteral(";0;_"));
        });
        if (i > 0) {
            d->paramByName(campo).setType(db::FieldType::String);
            // The last source in the list is still that of the level above, as this level's own is
            // added further down. The parameter bears the name of the code field, which is how it
            // matches the master's column.
            d->setMasterSource(fontes.back().get());
        }
        fontes.push_back(std::make_unique<db::DataSource>(d.get()));
        daArvore.push_back(d.get());
        datasets.push_back(std::move(d));
    }
    datasets.front()->open();
    arvore.DefinirNiveis(daArvore, campo, descricao);
    arvore.Recarregar();
}

QString CodigoNaMascara(const QStringList &niveis, const QString &codigo)
{
    const QString c = codigo.trimmed();
    QString texto = DividirCodigo(niveis, c);
    int largura = 0;
    for (const QString &n : niveis)
        largura += int(n.size());
    // For the levels "9" and "99", the code 10105 is two characters too long and becomes
    // "1.01.05".
    if (c.size() > largura)
        texto += u'.' + c.mid(largura);
    return texto;
}
