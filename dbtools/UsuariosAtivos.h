#pragma once
// The copies of the program connected to the company: each writes a row of ConexoesDoPrograma
// when it connects, keeps it alive by a heartbeat and removes it when it closes; rows whose
// heartbeat stopped (a copy that died) are not listed. An administrator ends a copy: on
// PostgreSQL its server connection ends at once, on both engines its own heartbeat finds the
// row marked and closes the program.
#include "Repositorio/forms/janela/Janela.h"

#include <QDateTime>
#include <vector>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace db {
class Connection;
}

namespace dbtools {

struct TUsuarioAtivo {
    qint64 Ordem = 0;
    QString Usuario, Computador;
    qint64 Minutos = 0;
};

// A copy's heartbeat older than this is a copy that no longer runs.
constexpr int kMinutosSemSinal = 5;

// The row of this copy, written through `adm`; `empresa` is the connection whose server process
// ends it on PostgreSQL.
qint64 RegistrarConexaoDoPrograma(db::Connection &adm, db::Connection &empresa, const QString &usuario, const QString &computador,
                                  qint64 processo);
// False when an administrator asked this copy to end, or its row is gone.
bool BaterConexaoDoPrograma(db::Connection &adm, qint64 id);
void RemoverConexaoDoPrograma(db::Connection &adm, qint64 id);

// One line per copy (computer and process), numbered by the minutes connected, longest first,
// or by login; `agora` is the viewer's moment.
std::vector<TUsuarioAtivo> UsuariosAtivos(db::Connection &adm, bool alfabetica, const QDateTime &agora = QDateTime::currentDateTime());

// Ends the copies of a login on a computer; the operator `quem` must be an administrator.
// Returns how many were asked to end.
int EliminarProcesso(db::Connection &adm, const QString &quem, const QString &usuario, const QString &computador);

void AbrirUsuariosAtivos();
// The menu item, and this copy's row kept from connection to disconnection.
void RegistrarUsuariosAtivos();

}

class TUsuariosAtivos : public TJanela {
    Q_OBJECT
public:
    explicit TUsuariosAtivos(QWidget *dono = nullptr);
    void Atualizar();
    void EliminarSelecionado();
    QTableWidget *grdProcessos = nullptr;
    QCheckBox *cbxOrdem = nullptr;
    QPushButton *btnAtualizar = nullptr, *btnFechar = nullptr;

private:
    std::vector<dbtools::TUsuarioAtivo> linhas_;
};
