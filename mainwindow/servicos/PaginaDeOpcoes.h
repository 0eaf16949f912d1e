#pragma once
#include "mainwindow/servicos/CamposDeOpcoes.h"

#include <QHash>
#include <QString>
#include <span>
#include <utility>

class QFormLayout;
class QGroupBox;
class QWidget;
class TOpcoesSF;
namespace db {
class DataSource;
}

// What every module page of the options window builds on.

// The window's dataset of a parameter table by its name; null for another table.
db::DataSource *FonteDasOpcoes(TOpcoesSF &janela, const QString &tabela);

// A scrolling body filling `pagina`, with a form of its own; `nome` names the scroll area
// (nome + "Rolagem") and the body (nome + `corpo`) when given.
QWidget *CorpoRolavel(QWidget *pagina, const QString &nome = {}, const QString &corpo = {});

// A titled group named `nome` with its own form, added as a row of the form of `dentro`.
QGroupBox *GrupoDeOpcoes(QWidget *dentro, const QString &titulo, const QString &nome = {});
// A titled group of two columns side by side, each with its heading and form.
std::pair<QFormLayout *, QFormLayout *> GrupoDeDuasColunas(QWidget *dentro, const QString &titulo, const QString &nome,
                                                           const QString &coluna1, const QString &coluna2);

// Builds `campos` in `layout` bound to `fonte`; a control that comes disabled (its lookup or
// its column is missing) is marked unavailable, so no enabling rule turns it on.
QHash<QString, QWidget *> MontarOpcoesDaPagina(QFormLayout *layout, db::DataSource *fonte,
                                               std::span<const TCampoDeOpcao> campos);

// Disables a control for good, with `dica` as its hint.
void TornarIndisponivel(QWidget *controle, const QString &dica);
// Enables a control unless it is unavailable.
void HabilitarOpcao(QWidget *controle, bool habilitado);
// Whether `controle` is a ticked check box.
bool CaixaMarcada(const QWidget *controle);
// Whether a flag column of an open table holds 'S'.
bool OpcaoMarcada(db::DataSource &fonte, const char *coluna);

// The lookups of the pages, over the tables that hold the codes.
namespace PesquisaDeOpcao {
inline constexpr const char *Categorias = "select DESCEVENTO,CONTAEV from EVENTO where Inativo = 'N' order by DESCEVENTO";
inline constexpr const char *ChaveCategoria = "CONTAEV";
inline constexpr const char *Pessoas = "select Nomecad,Numcad from cadastro where coalesce(Inativo,'N')='N' order by Nomecad";
inline constexpr const char *ChavePessoa = "Numcad";
inline constexpr const char *DocumentosDeDespesa = "select descdoc,coddoc from document where tipo='Despesa' order by descdoc";
inline constexpr const char *NotasDeEstoque =
    "select descdoc,coddoc,tipo from document where Tipo='Nota de estoque' order by descdoc";
inline constexpr const char *ChaveDocumento = "coddoc";
inline constexpr const char *Produtos = "select Ident,Numref from ref where Inativo = 'N' order by Ident";
inline constexpr const char *ChaveProduto = "Numref";
inline constexpr const char *Contas = "select a01_descta,a01_codcta from lcba1 where a01_tipcta='A' order by a01_descta";
inline constexpr const char *ChaveConta = "a01_codcta";
inline constexpr const char *Observacoes = "select descobs,codobs from observ order by descobs";
inline constexpr const char *ChaveObservacao = "codobs";
inline constexpr const char *OperacoesInternas =
    "SELECT DESCOPE,OPERACAO,TIPMOV,MODOCTRL FROM OPERACAO WHERE (USAR IS NULL OR USAR = ' ' OR USAR = 'S') AND "
    "MODOCTRL='I' ORDER BY DESCOPE";
inline constexpr const char *ChaveOperacao = "OPERACAO";
inline constexpr const char *CodigosFiscais = "select * from CodFis";
inline constexpr const char *ContasCorrentes =
    "SELECT NOMEBANCO,CODCONTA FROM CONTA WHERE (INATIVA IS NULL OR INATIVA='N') ORDER BY NOMEBANCO";
inline constexpr const char *Operacoes =
    "SELECT DESCOPE,OPERACAO FROM OPERACAO WHERE (USAR IS NULL OR USAR = ' ' OR USAR='S') ORDER BY DESCOPE";
inline constexpr const char *Indices = "SELECT A04_DESMOE,A04_CODMOE FROM LCBA4 ORDER BY A04_DESMOE";
inline constexpr const char *Autorizadores = "select nome,numero from operador where autorizador='S' order by nome";
inline constexpr const char *SetoresDosContatos = "select distinct Setor from Contatos where Setor is not null order by Setor";
inline constexpr const char *AcoesDoCRM = "select Descrição,ID from AcoesCRM";
inline constexpr const char *ObjetivosDoCRM = "select Descrição,ID from ObjetivoCRM";
inline constexpr const char *ResultadosDoCRM = "select Descrição,ID,Prazo from ResultadoCRM";
inline constexpr const char *StatusDoCRM = "select Descrição,ID from StatusCRM";
inline constexpr const char *ServicosAtivos =
    "select DESCRICAO,CODIGO from TABSER WHERE COALESCE(TABSER.INATIVO,'N') = 'N' ORDER BY DESCRICAO";
inline constexpr const char *Compartimentos = "select * from compartsm";
}
