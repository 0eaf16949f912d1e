#pragma once
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "mainwindow/servicos/PaginaDeOpcoes.h"

#include <QHash>
#include <functional>
#include <QString>
#include <memory>
#include <span>

class QLabel;
class QVBoxLayout;
namespace db {
class DataSource;
}

// The stock, purchasing, sales, decoration, shopping, maintenance and tyre pages of the
// options window, built from constant lists of their options.

// A run of options of one table: in a group box when it has a caption, in a bare panel
// when it has only a name (a panel the rules show, hide or disable), straight on the page
// otherwise.
struct TGrupoDeOpcoes {
    const char *Nome;
    const char *Titulo;
    const char *Tabela; // "PEMPRESA", "PARFN", "PARFROTA", "PARAMPI"
    std::span<const TCampoDeOpcao> Campos;
};

// A page made of lists of options, in a scrolled body.
class TPaginaDeCampos : public TPaginaDeOpcoes {
public:
    virtual std::span<const TGrupoDeOpcoes> Grupos() const = 0;
    void Montar(TOpcoesSF &janela, QWidget *pagina) override;
    // The control of a column, null when the page has none.
    QWidget *Controle(const QString &coluna) const { return controles_.value(coluna); }
    // The group box or panel of a group by its name.
    QWidget *Grupo(const QString &nome) const { return grupos_.value(nome); }

protected:
    // After the lists were built: the page's links and editors.
    virtual void MontarExtras(TOpcoesSF &janela) { (void)janela; }
    // A link under the last group (or inside `dono`); `indisponivel` disables it for good
    // with that text as its hint.
    QLabel *Link(const QString &nome, const QString &texto, const QString &indisponivel = {},
                 QWidget *dono = nullptr);
    // "Editar" beside the option `coluna`: the extra columns of its table.
    QLabel *LinkDeCamposExtras(TOpcoesSF &janela, const QString &nome, const QString &coluna);
    // Whether the check box of `coluna` is ticked.
    bool Marcado(const QString &coluna) const;
    QVBoxLayout *corpo_ = nullptr;

private:
    QHash<QString, QWidget *> controles_;
    QHash<QString, QWidget *> grupos_;
};

// The extra columns' dialog of the option `coluna`'s table, owned by the options window.
void AbrirCamposExtrasDaOpcao(TOpcoesSF &janela, const QString &coluna);

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaEstoque();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaCompras();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaVendas();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaDecoracao();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaShopping();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaManutencao();

// An editor another module embeds in a panel of the page "Manutenção" ("pnlIntMan",
// "pnlSeqMan"): built with the panel as its parent and a call for its pending edits (which
// enable "&Aplicar"), loaded once built, applied inside the options' transaction. Without one
// the panel stays disabled.
class TEditorDaPaginaManutencao {
public:
    virtual ~TEditorDaPaginaManutencao() = default;
    virtual void Carregar() = 0;
    virtual void Aplicar() = 0;
};
using TCriadorDeEditorDaManutencao = std::function<TEditorDaPaginaManutencao *(QWidget *painel, std::function<void()> alterado)>;
void RegistrarEditorDaPaginaManutencao(const QString &painel, TCriadorDeEditorDaManutencao criador);
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaPneu();
