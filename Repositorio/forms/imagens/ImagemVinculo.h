#pragma once
#include "platform/settings/FormStorage.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace db {
class Field;
}

// "Vínculo de imagem do documento": the file of a document kept on disk. The file is copied
// under a name built from the document into the default and the backup folder of the company,
// each by year and month of the document's date, and only that name goes into the document's
// field (never posted here).
class TImagemVinculo : public QDialog {
    Q_OBJECT
public:
    TImagemVinculo(db::Field &campo, const QString &local, const QString &fornecedor, const QString &codigo,
                   const QString &numero, const QString &serie, const QDate &data, bool somenteLeitura,
                   QWidget *dono = nullptr);
    ~TImagemVinculo() override;

    // Published handlers; they raise, the buttons show what they raise.
    void btnOKClick();
    void btnAbrirClick();

    // The stored file for the name in the field: the first that exists of default and backup
    // folder by year and month, then the two roots. Raises "Arquivo ... não encontrado.".
    QString LocalizarArquivo() const;

    QString NomeArquivo() const { return nomeArquivo_; }
    QString PastaPadrao() const;
    QString PastaBackup() const;
    QString RaizPadrao() const { return raizPadrao_; }
    QString RaizBackup() const { return raizBackup_; }

    QLabel *lblArquivo = nullptr;
    QLineEdit *edtArquivo = nullptr;
    QToolButton *btnBuscarArquivo = nullptr;
    QLabel *lblAviso = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnAbrir = nullptr;
    settings::FormStorage Memoria;

    // The file dialog of edtArquivo ("Busca arquivo de imagem"); tests replace it.
    static std::function<QString(QWidget *dono)> &dlgArquivo();
    // Opens a file in the desktop's viewer; tests replace it.
    static std::function<bool(const QString &arquivo)> &AbrirArquivo();

protected:
    void done(int resultado) override;

private:
    QString Copiar(const QString &origem);

    db::Field &campo_;
    QString nomeArquivo_;
    QString mes_, ano_;
    QString raizPadrao_, raizBackup_;
    bool somenteLeitura_;
};

// Shows the link window modally. A caller that links first puts the field's dataset in edit mode.
void VincularImagemAoDocumento(db::Field &campo, const QString &local, const QString &fornecedor, const QString &codigo,
                               const QString &numero, const QString &serie, const QDate &data, bool somenteLeitura);
