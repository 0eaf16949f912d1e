#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <source_location>

class QMenu;
class QMenuBar;
namespace db {
class Dataset;
}

// The company's own menu items (table MenuAgr): built into the menu bar after every rebuild of
// it, for the selected system and the generic ones, and taken out at disconnection. Every
// component made here carries the prefix "_MenuAgr_" in its name; a user item is named
// "_MenuAgr_<idMenuAgr>_<Nome>".
inline const QString PrefixoDoMenuAgregado = QStringLiteral("_MenuAgr_");

void AtualizarMenuAgregado(QMenuBar *menu, const QString &sistema, const QString &descricao);
// Does nothing while disconnected.
void MontarMenuAgregado(QMenuBar *menu, const QString &sistema, const QString &descricao);
void RemoverTodosOsItensAgregados(QMenuBar *menu);
void RemoverItensAgregados(QMenu *topo);
void IncluirItensAgregados(QMenu *topo);
// Re-adds one group's items while the editor holds changes not yet applied to the menu.
void RenovarItensDoMenuSuperior(QMenu *topo);

// The rows of one level of a group (parent 0: the first level), generic and of the system of
// the last build, by Ordem; read-only on the administrator connection.
std::unique_ptr<db::Dataset> AbrirItensDoGrupo(const QString &grupo, int pai);
// The same for a given system (the group editor lists every system's items).
std::unique_ptr<db::Dataset> AbrirItensDoGrupo(const QString &grupo, int pai, const QString &sistema);

// The component name of a user item.
QString NomeDoItemDoMenuAgregado(int idMenuAgr, const QString &nome);
// The key and the requester name a user item's name carries; raises as the click does.
struct TItemDoMenuAgregado {
    int idMenuAgr = 0;
    QString Nome;
};
TItemDoMenuAgregado DecodificarItemDoMenuAgregado(const QString &nomeDoComponente,
                                                  std::source_location onde = std::source_location::current());

// What the last build was made for (empty before the first).
QMenuBar *MenuDaUltimaMontagem();
QString SistemaDaUltimaMontagem();
QString DescricaoDaUltimaMontagem();

// The click of every user item: decodes the key and the requester name from the item's name.
class TCliqueDeMenu : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void OnClickNoItemDoMenu(QObject *sender);
};

void ExecutarAcaoMenuAgr(QObject *dono, int idMenuAgr, const QString &nomeSolicitante);

// The user items that run a routine, as the comma text of "<idMenuAgr>=<system>/<group>/.../
// <caption>" entries; `quantidade` is their number.
QString ObterMenusDoPrograma(int idPrgAgr, int &quantidade);

// Whether a component was made here ("_MenuAgr_..."): a user item or its group's separator.
bool EhItemDoMenuAgregado(const QString &nome);
