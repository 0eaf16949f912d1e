#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Dataset;
}
class TLibCamposAgregados;

// The rows behind the customisation repository: folders (LibAgr) and the screens and routines
// filed in them (PrgAgr), without the window. Everything here writes on the company
// connection; what changes more than one row, or a row and a database object, is one
// transaction.

// Node keys: "LibAgr=<id>" of a folder, "PrgAgr=<id>" of a routine.
QString ChaveDePasta(int idLibAgr);
QString ChaveDeRotina(int idPrgAgr);
// The kind before "=" and the id after it (-1 when not a number); a key without "=" raises.
int IdDaChave(const QString &chave, QString &tipo);

// The image of a routine: 39 when inactive, else by its Tipo; -1 for a Tipo of no image.
int IconeDaRotina(const QString &tipo, const QString &status);
constexpr int IconeDaRaiz = 45;
constexpr int IconeDaPasta = 13;
// "<Tipo>: <Linguagem>", then the parameters (trimmed, without double quotes) on a line of
// their own when there are any.
QString DescricaoDaRotina(const QString &tipo, const QString &linguagem, const QString &parametros);
// The text before the first ":" of a description; empty without one.
QString TipoDaDescricao(const QString &descricao);
// The three characters after ": " ("VCL", "SQL", "Pas"); empty without ":".
QString LinguagemDaDescricao(const QString &descricao);
// The hint over a node: its description, for a routine the aggregated-menu items that call
// it, and nested lists read as text ("|" a blank, "~" ":").
QString DicaDoNo(const QString &descricao, bool rotina, int chamadasDoMenu);

// The SQL kinds of routine, the kinds of screen.
const QStringList &TiposDeRotinaSQL();
const QStringList &TiposDeTela();

// The folder's items, folders and routines in one Ordem; 0 is the top level. Entity
// procedures are never among them.
QStringList ComandoDosItensDaPasta(int idLibAgr);
std::unique_ptr<db::Dataset> AbrirItensDaPasta(int idLibAgr, db::Connection &conexao);

// On an empty LibAgr, the four first folders and their subfolders, all or none. True when
// it seeded them.
bool CriarPastasIniciais(db::Connection &conexao);

// Refuses ("Já existe objeto '<Linguagem>' com este nome") a name another routine of the
// language has (case and accents ignored, as the database compares), or, for SQL, that a
// database object no SQL routine owns already has. `idProprio` is the routine renamed (0: new).
void VerificarNomeDaRotina(const QString &nome, const QString &linguagem, int idProprio, db::Connection &conexao);
// Claims a name of a language in the caller's transaction, before VerificarNomeDaRotina: another
// workstation's claim of it waits until this transaction ends and then finds the name taken
// (or is refused on the claim's key with the same message).
void ReservarNomeDaRotina(const QString &nome, const QString &linguagem, db::Connection &conexao);
QString MensagemDeNomeRepetido(const QString &linguagem);

struct TNovaRotina {
    int idLibAgr = 0; // 0: the top level
    QString Nome, Linguagem, Tipo, Parametros;
    int Ordem = 0;
};
// Appends the routine with its generated source; Status and Timer stay unset. A name taken
// meanwhile by another workstation is refused as VerificarNomeDaRotina does.
int CriarPrgAgr(TLibCamposAgregados &motor, const TNovaRotina &rotina, db::Connection &conexao);

// Renames a routine (and, when given, sets its parameters) in one transaction: the source's
// generated head follows the name, its screen rows and sizes' option go to the new name, and
// an active SQL routine's object is made again under it (or the routine becomes "Inativo"
// when that fails). Returns the Status it ends with.
QString RenomearPrgAgr(TLibCamposAgregados &motor, int idPrgAgr, const QString &novoNome,
                       const std::optional<QString> &parametros, db::Connection &conexao);

// "Ativo" and "Inativo" swap, an SQL routine's object made or dropped in the same
// transaction; any other Status is left. Returns the Status it ends with.
QString AlternarAtivacaoDaRotina(TLibCamposAgregados &motor, int idPrgAgr, db::Connection &conexao);

// The schedule of a Pascal routine: 0 at start, 5, 15 or 60 minutes; none clears it.
void DefinirAgendamentoDaRotina(int idPrgAgr, std::optional<int> minutos, db::Connection &conexao);

// Moves a folder or a routine under a folder (0: the top level) with that Ordem, and numbers
// the items `renumerar` (keys, in their new order) 10, 20, ..., in one transaction.
void MoverItemDoRepositorio(const QString &tipo, int id, int idPastaNova, int ordem, const QStringList &renumerar,
                            db::Connection &conexao);
// Ordem 10, 20, ... for the items in that order (keys), in one transaction.
void RenumerarItens(const QStringList &chaves, db::Connection &conexao);
// Appends a folder; returns its id.
int CriarPasta(int idPastaPai, const QString &legenda, int ordem, db::Connection &conexao);
void RenomearPasta(int idLibAgr, const QString &legenda, db::Connection &conexao);
// Only an empty folder goes; one with items raises.
void ExcluirPasta(int idLibAgr, db::Connection &conexao);

// How many aggregated-menu items open the routine.
int ChamadasDoMenuAgregado(int idPrgAgr, db::Connection &conexao);

// Raises for an operator who is not an administrator: the repository writes routines and
// database objects.
void VerificarAdministradorDoRepositorio();
