#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}
class TLibCamposAgregados;

// The procedures bound to an entity's table (PrgAgr rows with a Tabela) and their bound
// fields (PrgAgrPar), as the entities window writes them, without the window. Everything
// writes on the given company connection; a row and a database object change together.

// "Cálculo", "Validação", "Propagação", "Gatilho": the kinds, in the tree's order.
const QStringList &TiposDeProcedimento();
// The images of the kinds' nodes: 24, 32, 29, 44; -1 for another text.
int IconeDoTipoDeProcedimento(const QString &tipo);
// A procedure's image by its language, Status and Depuracao.
int IconeDoProcedimento(const QString &linguagem, const QString &status, const QString &depuracao);
// A bound field's image: "Entrada" 35, "Saída" 34, any other qualifier 46.
int IconeDoParametro(const QString &qualificador);

// Whether a procedure takes bound fields: SQL "Cálculo" and "Validação", Pascal "Cálculo".
bool ProcedimentoAceitaParametro(const QString &linguagem, const QString &tipo);
// Text, binary and byte fields are never bound to a procedure.
bool CampoPodeSerParametro(QChar tipoDoCampo);

// The name a new procedure starts with: the kind + "Em" + table made an identifier
// ("Cálculo" on Veículo gives CalculoEmVeiculo); "<Informar nome do <kind>>" without a table.
QString NomeInicialDoProcedimento(const QString &tipo, const QString &tabela);

// Appends a procedure of that language and kind to the table under its initial name, or the
// first free one after it (name + 2, 3, ...), with the template of its kind as source; Status
// and Depuracao stay unset. The name is checked inside the writing transaction, so a second
// workstation naming one alike at once is refused. Returns the idPrgAgr.
int CriarProcedimentoDaEntidade(TLibCamposAgregados &motor, const QString &linguagem, const QString &tipo,
                                const QString &tabela, db::Connection &conexao);

// Binds the field to the procedure as an input ("Entrada"). Refused for a procedure that takes
// no fields, a text or binary field, or a field already bound to it. Returns the idPrgAgrPar.
int AdicionarParametroAoProcedimento(int idPrgAgr, const QString &tabela, const QString &campo, QChar tipoDoCampo,
                                     db::Connection &conexao);
// "Saída" when the procedure returns the calculated value into the field, else "Entrada".
void DefinirRetornoDoParametro(int idPrgAgrPar, bool saida, db::Connection &conexao);
void ExcluirParametroDoProcedimento(int idPrgAgrPar, db::Connection &conexao);

// "Ativo" becomes ("Inativo", "Não") and "Inativo" or none ("Ativo", "Sim"); a trigger is dropped
// or made again from its source in the same transaction, so one that cannot be made leaves the
// row as it was. Any other Status is left. Returns the Status it ends with.
QString AlternarAtivacaoDoProcedimento(TLibCamposAgregados &motor, int idPrgAgr, db::Connection &conexao);
// Depuracao "Sim" becomes "Não", anything else "Sim". Returns the new value.
QString AlternarDepuracaoDoProcedimento(int idPrgAgr, db::Connection &conexao);

// The hint of a table node: its title (or "Tabela não tem título definido"), then its key and
// its link column on lines of their own when it has them.
QString DicaDaTabela(const QString &titulo, const QString &chave, const QString &vinculo);
// The hint of a field node: its title (else its name), then a line with its type letter, its
// size when above 0 and, for N, ",decimals".
QString DicaDoCampo(const QString &titulo, const QString &nome, QChar tipo, int tamanho, int decimais);

// Raises for an operator who is not an administrator: the window writes procedures and triggers.
void VerificarAdministradorDasEntidades();
