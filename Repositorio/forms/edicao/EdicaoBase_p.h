#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QObject;
class QWidget;

// Helpers shared by the files of the editing base.
namespace edicaobase {

// The window's first TDBChave, in creation order.
TDBChave *ProcurarControleChave(const QWidget *janela);
bool EhControleChave(const QObject *o);
QString CampoDeBuscaDaChave(const TDBChave *chave);
// Yes/No with No as the default, as the system's question box asks.
bool PerguntarSimNao(const QString &texto);
// The question asked before the changes typed into a record are lost: true to lose them.
bool ConfirmarPerdaDasAlteracoes();
// The text read as an integer; 0 when it is no number.
int TextoComoInteiro(const QString &texto);
bool EstaEditando(const db::Dataset &d);

}
