#pragma once
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "mainwindow/servicos/PaginaDeOpcoes.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <iterator>
#include <utility>
#include <vector>

class QFormLayout;
class QGroupBox;
class QWidget;
namespace db {
class DataSource;
class Dataset;
}

// One option of these pages with the table that keeps it ("PEMPRESA" or "PARFN"); a posting
// rule is edited with the rule dialog.
struct TOpcaoDeTabela {
    const char *Tabela;
    TCampoDeOpcao Campo;
    bool Regra = false;
};

namespace db {
class Field;
}

// The posting-rule dialog the rule buttons of these pages open on their field (a fixed account
// only); true when the field received a rule. The accounting module sets it at start-up; until
// then the buttons stay disabled and say why.
using TEditorDeRegraDasOpcoes = std::function<bool(db::Field &campo, QWidget *dono)>;
void DefinirEditorDeRegraDasOpcoes(TEditorDeRegraDasOpcoes editor);

// The company's finance, accounting and fixed-asset pages of the options window.
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaFinanceiro();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaContabilidade();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaAtivo();
// Their options, page by page, in the order shown.
std::span<const TOpcaoDeTabela> OpcoesDoFinanceiro();
std::span<const TOpcaoDeTabela> OpcoesDaContabilidade();
std::span<const TOpcaoDeTabela> OpcoesDoAtivo();

// What the three pages share.
namespace opcoes_sistema {
// The hint of a control whose editor comes with a later module.
extern const QString kSemEditor;
// A scrolling form filling `pagina`.
QFormLayout *FormularioRolavel(QWidget *pagina);
// A titled group with its own form, added as a row of `layout`.
QFormLayout *Grupo(QFormLayout *layout, const QString &titulo, const QString &nome, QGroupBox **grupo = nullptr);
// Builds `opcoes` in `layout`, each bound to its table's source in the window; returns the
// controls by column.
QHash<QString, QWidget *> MontarOpcoes(TOpcoesSF &janela, QFormLayout *layout, std::span<const TOpcaoDeTabela> opcoes);
// Every click or choice of these controls runs the window's enabling rules.
void AjustarAoMudar(TOpcoesSF &janela, const QHash<QString, QWidget *> &controles);
// The control of a column on any page, and whether its box is ticked.
QWidget *Controle(const TOpcoesSF &janela, const QString &nome);
bool Marcado(const TOpcoesSF &janela, const QString &coluna);
void Habilitar(const TOpcoesSF &janela, const QString &nome, bool habilitado);
// A control named prefix + column and its label "lbl" + column.
void HabilitarComRotulo(const TOpcoesSF &janela, const QString &coluna, const QString &prefixo, bool habilitado);
// Writes 'N' into a flag of an open table (the control follows its field).
void Desmarcar(db::Dataset &tabela, const QString &coluna);

template <std::size_t... N>
std::vector<TOpcaoDeTabela> JuntarOpcoes(const TOpcaoDeTabela (&...listas)[N])
{
    std::vector<TOpcaoDeTabela> todas;
    (todas.insert(todas.end(), std::begin(listas), std::end(listas)), ...);
    return todas;
}
}
