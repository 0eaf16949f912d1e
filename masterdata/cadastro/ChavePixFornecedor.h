#pragma once
#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;
class TEdicaoBase;
namespace db {
class Dataset;
class Field;
}

// The supplier's PIX key (FORNEC.TipoChavePIX, FORNEC.ChavePIX) on the registration window: the
// key's edit mask and width follow its type, and the key is checked by the type as the combo
// shows it ("01 - Telefone", "02 - E-mail", "03 - CPF/CNPJ", "04 - Chave aleatória").
//
// Wiring in the registration window (every pointer may be null; without the combo the type is
// the one stored in TipoChavePIX):
//   constructor:                     Pix = std::make_unique<TChavePixFornecedor>(*this, qryFornecedor,
//                                          cbxTipoChavePix, edtChavePIX, tbsFornecedor);
//   qryFornecedorAfterOpen           -> Pix->qryFornecedorAfterOpen()
//   qryFornecedorAfterScroll         -> Pix->qryFornecedorAfterScroll()
//   cbxTipoChavePixChange            -> Pix->cbxTipoChavePixChange()
//   cbxTipoChavePixExit              -> Pix->cbxTipoChavePixExit()
//   edtChavePIXExit                  -> Pix->edtChavePIXExit()
//   AntesDeGravarRegistro            -> through TCadastroTributos::AntesDeGravarRegistro, or
//                                       Pix->AntesDeGravarRegistro() after the client checks
class TChavePixFornecedor {
public:
    TChavePixFornecedor(TEdicaoBase &janela, db::Dataset &qryFornecedor, QComboBox *cbxTipoChavePix,
                        QLineEdit *edtChavePIX, QWidget *tbsFornecedor);

    // The supplier dataset opened: its ChavePIX field gets the key check as its validate event.
    void qryFornecedorAfterOpen();
    // The supplier row loaded: the key's mask.
    void qryFornecedorAfterScroll();
    // The type changed: the key's width and mask, then the key checked against the new type
    // (a key that no longer fits raises at once; the new type stays).
    void cbxTipoChavePixChange();
    // Leaving the type or the key: the key's mask.
    void cbxTipoChavePixExit();
    void edtChavePIXExit();
    // The validate event of ChavePIX: raises the message of a key that does not fit the type.
    void qryFornecedorChavePIXValidate(db::Field &campo);
    // Before the save: the stored key checked, when the supplier dataset is open and its tab
    // is shown (no tab given: whenever the dataset is open).
    void AntesDeGravarRegistro();

    // The type as the combo shows it: the combo's text (a bare code read as its shown text), or,
    // with no combo or an empty one, the stored code's shown text.
    QString TextoDoTipo() const;

    // The edit mask of a key of `tamanho` characters stored under the type code `tipo`.
    static QString MascaraDaChave(const QString &tipo, int tamanho);
    // The display width of the key for the type as shown.
    static int LarguraDaChave(const QString &textoDoTipo);
    // Raises EErro with the operator's message when `chave` does not fit the type as shown; an
    // empty key and an unknown type are accepted.
    static void ValidarChave(const QString &textoDoTipo, const QString &chave);
    // The shown text of a stored type code ("01" gives "01 - Telefone"); the code itself when
    // the list has no such code.
    static QString TextoDoCodigo(const QString &codigo);

private:
    void AplicarMascara();
    db::Field *CampoChave() const;

    db::Dataset &qryFornecedor_;
    QPointer<QComboBox> cbxTipoChavePix_;
    QPointer<QLineEdit> edtChavePIX_;
    QPointer<QWidget> tbsFornecedor_;
};
