#pragma once
// The stored XML of a financial document (`DocXML`, linked by the document's `ID_DocXML`):
// "XMLMostra" shows the linked one and opens, replaces or unlinks it; "Imagens" picks an XML
// file of a folder, copies its access key into the document and holds it for the document's
// save, which stores and links it. The key
// prompt of the document editor opens them through `AbrirXMLSelecao`.
#include "platform/settings/FormStorage.h"
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
class Field;
}

namespace dfe {

// The access key of a stored XML: the 44 digits after `<infNFe Id="NFe` or `<infCTe Id="CTe`
// (the CT-e's when both); empty when neither holds 44 digits.
QString ChaveDoXML(const QByteArray &xml);

// The temporary file of a stored row: "<TEMP>/QVR/<title> (i<id>)<suffix>.XML", the title's
// characters a file name cannot hold as "_"; "Imagem nº <id>" for an empty title. Empty when the
// row is not found or the file cannot be written.
QString GravarXMLTemporario(db::Connection &empresa, int id, const QString &sufixo);

// How a file is opened with the program of its type (tests replace it); the previous one back.
using AbrirArquivo = std::function<void(const QString &caminho)>;
AbrirArquivo DefinirAberturaDeArquivo(AbrirArquivo abrir);
void AbrirArquivoExterno(const QString &caminho);

class TXMLMostra : public QDialog {
    Q_OBJECT
public:
    explicit TXMLMostra(QWidget *dono);
    void Carregar(int id);
    // "OK": a changed title or description written to the row at once.
    void btnOkClick();

    QLineEdit *edtTitulo = nullptr;
    QPlainTextEdit *edtDescricao = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr, *btnAbrir = nullptr, *btnAlterar = nullptr, *btnLimpar = nullptr;

private:
    int id_ = 0;
    QString titulo_, descricao_;
};

class TXMLSelecao : public QDialog {
    Q_OBJECT
public:
    explicit TXMLSelecao(QWidget *dono);
    ~TXMLSelecao() override;
    // The document the file is for; without an `ID_DocXML` field the file is only stored.
    void DefinirDados(db::Field *idDocXML, const QString &titulo, const QString &descricao, db::Field *chaveNFe);
    // The folder's XML files: up to 50 listed, else the first one in the file box.
    void AtualizarTela();
    // The chosen file: without a document stored at once, its new id; for a document held for
    // the document's save (0), as when none was chosen.
    int btnImportarClick();
    void btnVisualizarClick();
    // The folder dialog over the folder edit; the list is refreshed only for another folder.
    void btnDirClick();
    // "Buscar imagem": an XML file chosen into the file box.
    void btnBuscarArquivoClick();

    QTabWidget *pgcPaginas = nullptr; // its one page "Importação"
    QLineEdit *edtDir = nullptr, *edtArquivoASerImportado = nullptr;
    QPushButton *btnDir = nullptr, *btnBuscarArquivo = nullptr;
    QListWidget *lstArquivos = nullptr;
    QWidget *pnlBusca = nullptr;
    QLabel *lblArquivoASerImportado = nullptr;
    QPushButton *btnImportar = nullptr, *btnCancelar = nullptr, *btnVisualizar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString arquivoEscolhido() const;
    db::Field *idDocXML_ = nullptr, *chaveNFe_ = nullptr;
    QString titulo_, descricao_;
    settings::FormStorage memoria_; // the window's placement, per operator
};

// The document's stored XML: "XMLMostra" for a linked one ("Abrir imagem" opens it, "Limpar"
// unlinks it and keeps the row, "Alterar" goes on to "Imagens"), else "Imagens".
void AbrirXMLSelecao(QWidget *dono, db::Field *idDocXML, const QString &titulo, const QString &descricao, db::Field *chaveNFe);

} // namespace dfe
