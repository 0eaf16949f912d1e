#pragma once
#include "platform/db/Dataset.h"
#include "platform/settings/FormStorage.h"

#include <QWidget>
#include <set>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

// "Imagens": imports a file of a folder into DocImagem, searches the stored images, links one
// to the document's field or deletes one that no document links.
class TImagemSelecao : public QWidget {
    Q_OBJECT
public:
    explicit TImagemSelecao(QWidget *dono = nullptr);
    ~TImagemSelecao() override;

    // The document's image-id field (null: only looking and importing) and the title and
    // description every imported row gets.
    void Preparar(db::Field *campo, const QString &titulo, const QString &descricao);

    QTabWidget *pgcImagem = nullptr;
    QWidget *tbsImportacao = nullptr, *tbsArquivo = nullptr;
    QLineEdit *edtDir = nullptr;
    QPushButton *btnDir = nullptr;
    QCheckBox *cbxHistorico = nullptr;
    QGroupBox *rgpMostrar = nullptr;
    QRadioButton *rbtApenasImagens = nullptr, *rbtTodosArquivos = nullptr;
    QListWidget *imvDocs = nullptr, *lstArquivos = nullptr;
    QWidget *pnlBusca = nullptr;
    QLabel *lblArquivoASerImportado = nullptr;
    QLineEdit *edtArquivoASerImportado = nullptr;
    QPushButton *btnBuscarArquivo = nullptr, *btnVisualizar = nullptr;
    QWidget *pnlInferior = nullptr, *pnlInferior2 = nullptr;
    QSlider *tbrZoom = nullptr, *tbrZoom2 = nullptr;
    QPushButton *btnImportar = nullptr, *btnCancelar = nullptr;
    QLineEdit *edtPesquisa = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QListWidget *lstDocImagem = nullptr;
    QMenu *PopupMenu = nullptr;
    QAction *btnExcluir = nullptr;
    QPushButton *btnVincular = nullptr, *btnCancelar2 = nullptr;

    db::Dataset qryDocImagem{QStringLiteral("qryDocImagem")};
    db::Dataset insDocImagem{QStringLiteral("insDocImagem")};
    settings::FormStorage Memoria;

    int ItemIndexMostrar() const;
    void DefinirItemIndexMostrar(int indice);
    // The temporary files written so far; all of them go with the window.
    QStringList ArquivosTemporarios() const { return {temporarios_.begin(), temporarios_.end()}; }

    void AtualizarTela();
    void pgcImagemChange();
    void edtDirBeforeDialog();
    void edtDirAfterDialog(const QString &escolhida);
    void btnVisualizarClick();
    void btnImportarClick();
    void btnPesquisarClick();
    void qryDocImagemAfterOpen();
    void lstDocImagemDblClick();
    void btnVincularClick();
    void PopupMenuPopup();
    void btnExcluirClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Fechar(int resultado);
    void AplicarZoom(QListWidget *lista, int posicao);
    void ApontarVisualizador(const QString &pasta, const QStringList &mascaras);
    QString ArquivoSelecionado() const;
    void LerPasta();
    void GravarPasta();
    void GravarMemorias();
    void ReabrirPesquisa();

    db::Field *campo_ = nullptr;
    QString titulo_, descricao_;
    std::set<QString> temporarios_;
    bool pastaEscolhida_ = false;
    QString pastaDoVisualizador_, pastaDaLista_;
};

// Given the folder and masks ("*.jpg;*.bmp"), the number of files that match (subfolders not
// counted) and the first of them.
int ContarArquivos(const QString &pasta, const QString &mascaras, QString &primeiro);
// The id in a caption "Título (i42)"; -1 when there is none.
int ObterIdDaLegenda(const QString &legenda);
// Moves a file into the subfolder "Histórico" of its own folder, replacing one of that name.
void MoverParaHistorico(const QString &arquivo);

// The image link of a document window: shows the linked image (open, edit, unlink, choose
// another) or, with none, the selection window.
void MostrarImagemDoCampo(db::Field &campo, const QString &titulo, const QString &descricao);
