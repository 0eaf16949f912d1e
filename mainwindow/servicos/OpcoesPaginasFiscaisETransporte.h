#pragma once
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/PaginaDeOpcoes.h"

#include <QHash>
#include <QString>
#include <memory>
#include <span>
#include <vector>

class QBoxLayout;
class QGroupBox;
class QPushButton;
class QWidget;
class TPaginaDeOpcoes;
namespace db {
class DataSource;
}

// The pages "ICMS e IPI", "Serviços", "Operacional" and "Transportes" of the options window.
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaICMSeIPI();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaServicos();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaOperacional();
std::unique_ptr<TPaginaDeOpcoes> CriarPaginaTransportes();

// The options of one of those pages kept in one table, as the page builds them.
struct TCamposDaPagina {
    const char *Pagina; // the page's Nome()
    const char *Tabela;
    std::span<const TCampoDeOpcao> Campos;
};
std::vector<TCamposDaPagina> CamposDaPaginaICMSeIPI();
std::vector<TCamposDaPagina> CamposDaPaginaServicos();
std::vector<TCamposDaPagina> CamposDaPaginaOperacional();
std::vector<TCamposDaPagina> CamposDaPaginaTransportes();

// Builds a page out of group boxes of option lists: the controls by column, and the lookups
// that could not open, which no enabling rule turns on.
class TMontagemDePagina {
public:
    // The page's contents go into a scroll area inside `pagina`.
    explicit TMontagemDePagina(QWidget *pagina);
    // A group box with its own form, inside `dentro` (the page when null).
    QGroupBox *Grupo(const QString &titulo, QWidget *dentro = nullptr);
    // The options into the form of `onde` (a group, or the page when null).
    void Campos(QWidget *onde, db::DataSource *fonte, std::span<const TCampoDeOpcao> campos);
    // A link button named `nome` at the end of `onde`'s form.
    QPushButton *Link(QWidget *onde, const QString &texto, const QString &nome);
    // A link whose window does not exist yet: disabled for good, with the reason as its hint.
    void Indisponivel(QWidget *controle, const QString &motivo);

    QWidget *Controle(const char *coluna) const;
    // Enables a control unless it is unavailable.
    void Habilitar(QWidget *controle, bool ligado) const;
    void Habilitar(const char *coluna, bool ligado) const;

    QWidget *Conteudo() const { return conteudo_; }

private:
    QWidget *conteudo_;
    QHash<QString, QWidget *> controles_;
};

class TOpcoesSF;
class TVisualizacaoDeRelatorio;
// The data form whose datasets the designer of a file model kept in `coluna` offers, made by
// the name its module registered; null while none is registered.
std::unique_ptr<TVisualizacaoDeRelatorio> FormularioDoModelo(const QString &coluna);
// A link that designs the model kept in a PARFN blob (`frp3`: the newer report engine).
void LigarModeloDePaginaDeOpcoes(TOpcoesSF &janela, TMontagemDePagina &m, QWidget *onde, const char *texto,
                                 const char *nome, const char *coluna, const char *titulo, bool frp3);
