#pragma once
// The release of a quotation map for authorisation, naming the operator who is to authorise it,
// or its undo ("Estornar"). A map is released only when every item (every group, for a catalogue
// map) has a winner; the release itself is the map service's, checked again inside its own
// transaction. After a release the authoriser may be told by e-mail.
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
class Dataset;
}
namespace settings {
class FormStorage;
}

namespace cm {
// The items of the map that keep it from being released: without a winning bid, or for a
// catalogue map whose group has no winner among this map's items (an item without group never has).
int ItensSemVencedorDoMapa(db::Connection &empresa, int mapa, bool catalogo);
}

class TCotVenLiberar : public QDialog {
    Q_OBJECT
public:
    // Reads the caller's map row (NUMMAP, Tipo, Concluido, Autorizador); raises when no map is
    // loaded or, to release, some item has no winner. The caller's dataset is read again after OK.
    TCotVenLiberar(QWidget *dono, db::Dataset &mapa);
    ~TCotVenLiberar() override;

    QLabel *lblPronto = nullptr;
    QLineEdit *edtAutorizador = nullptr;
    QComboBox *cbxAutorizador = nullptr;
    QCheckBox *cbxEmail = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

    bool Liberado() const { return liberado_; }
    void btnOkClick();
    void cbxAutorizadorChange();
    // How the authoriser is told; the e-mail window by default.
    std::function<void(int mapa, int autorizador)> AvisarAutorizador;

private:
    struct Operador {
        QString Nome, EMail;
        int Numero = 0;
    };
    std::vector<Operador> operadores_;
    db::Dataset &mapa_;
    int numero_ = 0;
    bool liberado_ = false;
    std::unique_ptr<settings::FormStorage> memoria_;
};

// What the link "Liberar para autorização e indicar o autorizador" does for a map dataset.
void LiberarMapaParaAutorizacao(QWidget *dono, db::Dataset &mapa);
