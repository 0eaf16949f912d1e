#pragma once
// "Orçamento Externo": the word-processor document kept in a quote, imported from a file,
// edited with the operator's word processor or deleted. It works on the quote editor's field;
// the quote's save writes it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Dataset;
class Field;
}
namespace settings {
class FormStorage;
}

class TEdicaoOrcamentoExterno : public QDialog {
    Q_OBJECT
public:
    TEdicaoOrcamentoExterno(QWidget *dono, db::Field &documento);
    ~TEdicaoOrcamentoExterno() override;

    QLineEdit *edtArquivoASerImportado = nullptr;
    QPushButton *btnImportar = nullptr;
    QPushButton *btnEditar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QLabel *lblCaminhoDoWord = nullptr;
    QLineEdit *edtCaminhoDoWord = nullptr;
    QPushButton *btnFechar = nullptr;

    // Without a document only the import is offered; with one, edit, delete and the path.
    void AjustarBotoes();
    void btnImportarClick();
    void btnExcluirClick();
    // The document goes to a private temporary folder, the word processor gets its file as its
    // one argument, and a clean exit brings the file back; the folder is removed either way.
    void EditarDocumento();
    void btnFecharClick();

private:
    db::Field &documento_;
    std::unique_ptr<settings::FormStorage> memoria_;
};

namespace sales {
// The quote editor's link: its quote row in edit, the window modal on the document field.
void EditarOrcamentoExterno(QWidget *editor, db::Field &documento);
// The link "Orçamento Externo" of the quote editor over its header, shown only with the
// installation option 18.
QLabel *LigacaoOrcamentoExterno(QWidget *editor, db::Dataset &cabecalho);
}
