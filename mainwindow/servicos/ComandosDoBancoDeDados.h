#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

// The commands of the "&Banco de Dados" menu that keep rules of their own. Their windows come
// with the database maintenance tools: each is given here when it is built, and its item
// stays off until then.

// "Atualizar triggers...": the change-log triggers of a kind ("F" for RegTab, "P" for
// RegVer) made again on a connection. Both kinds must succeed before the operator is told so.
using TAtualizarTriggersDoRegistro = std::function<void(db::Connection &conexao, const QString &tipo)>;
void RegistrarAtualizacaoDeTriggers(TAtualizarTriggersDoRegistro atualizar);
void AtualizarTriggersDoRegistro();

// "Limpeza..." of the change log: the administrator's window.
void RegistrarLimpezaRegTab(std::function<void()> abrir);
void LimparRegistroDeModificacoes();

// "&Fazer cópia...": the backup window, true when it ended with OK.
void RegistrarCopiaDeSeguranca(std::function<bool()> executar);
void FazerCopiaDeSeguranca();

// "Limpe&za": what the dialog asks, then the removal of the chosen entries dated up to the
// date, all in one transaction of the company's administrator connection with its entry in
// the operations log.
struct TLimpezaDeLancamentos {
    QDate Data;
    bool Receber = false;
    bool Pagar = false;
    bool ManterPendentes = false;
    bool Bancarios = false;
};
void RegistrarLimpezaDeLancamentos(std::function<std::optional<TLimpezaDeLancamentos>()> perguntar,
                                   std::function<void(db::Connection &conexao, const TLimpezaDeLancamentos &)> remover);
void LimparLancamentos();

// "Manutenção": the maintenance program beside ours, started with the company connection's
// string as one argument (no password in it), without one while disconnected; not waited for.
QString CaminhoDoProgramaDeManutencao();
void ExecutarProgramaDeManutencao();
// The argument it gets, empty while disconnected.
QString ConexaoParaOProgramaDeManutencao();

// "Usuários ativos...": the window over the connections to the company database.
void RegistrarUsuariosAtivos(std::function<void(db::Connection &conexao, const QString &banco)> abrir);
void MostrarUsuariosAtivos();

// The actions that need no window of their own: "Manutenção".
void RegistrarComandosDoBancoDeDados();
