#pragma once
#include <QHash>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class DataSource;
class Dataset;
}

// A tree of hierarchical codes over one dataset per level: the first lists the top level, each
// other one is a detail of the level above it and lists the children of that level's current
// row. The tree follows the datasets (a level moved by code moves the selection) and the
// datasets follow the tree (choosing a node positions every level down to it). Every node
// shows its code through the level field's edit mask, " - " and its description.
class TArvoreDeNiveis : public QTreeWidget {
    Q_OBJECT
public:
    explicit TArvoreDeNiveis(QWidget *parent = nullptr);

    void DefinirNiveis(std::vector<db::Dataset *> niveis, const QString &campoCodigo, const QString &campoDescricao);
    const std::vector<db::Dataset *> &Niveis() const { return niveis_; }

    // The level of the selected node (0 the top), -1 when none is selected.
    int NivelAtual() const;
    // The dataset of the selected node's level, positioned on its row; null without a node.
    db::Dataset *DataSetAtual() const;
    // The code of the selected node (as stored); empty without one.
    QString CodigoAtual() const;

    // Reads every level again (the top reopened, the others through their master) and
    // selects the node that was selected, or the first one.
    void Recarregar();
    // Selects the node of the code and positions the levels on it; false when there is none.
    bool Selecionar(const QString &codigo);
    QTreeWidgetItem *ItemDoCodigo(const QString &codigo) const { return itens_.value(codigo); }

    // The operator chose another node (not raised when the code selects one).
    std::function<void()> AoMudar;

private:
    void Ler(int nivel, QTreeWidgetItem *pai);
    void Posicionar(QTreeWidgetItem *item);
    void SeguirDataSet(int nivel);
    QString Texto(db::Dataset &nivel) const;

    std::vector<db::Dataset *> niveis_;
    QString campoCodigo_, campoDescricao_;
    QHash<QString, QTreeWidgetItem *> itens_;
    bool sincronizando_ = false;
};

// The datasets of a tree over the levels of a code mask (`niveis`, one text a level, its width
// its number of characters) of `tabela`: level 1 "qryNivel_1", level 2 "qryNivel_n", then
// "qryNivel_3"...; each lists the trimmed `campo` and `descricao` of the codes of its width, a level
// below the first those under the current code of the level above. `mascaras` takes the display
// mask of each level ("9", "9.99", ...), which the code field of each level shows; the first
// level is opened. The tree is given the levels.
void CriarNiveisDaArvore(TArvoreDeNiveis &arvore, const QStringList &niveis, const QString &tabela, const QString &campo,
                         const QString &descricao, std::vector<std::unique_ptr<db::Dataset>> &datasets,
                         std::vector<std::unique_ptr<db::DataSource>> &fontes, QStringList &mascaras);

// A code as the mask shows it, its levels separated by "."; the excess of a code longer than the
// mask is kept as one more level, which the code's check refuses.
QString CodigoNaMascara(const QStringList &niveis, const QString &codigo);
