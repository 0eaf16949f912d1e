/*
 * Sets up two reports on quotes, each a filter form paired with a viewing window. A window's
 * constructor configures a master query over [Orçamento], publishes it to the report as
 * "frpCampos", hangs detail queries on it and loads the layout last, once every dataset has its
 * name. The printing form hands its shared base class the table, key and window, while the listing
 * form narrows the master's SQL itself by the situation chosen in a combo box. The constructors
 * tolerate a null ModuloDados by leaving out the connection. The two forms are reached through the
 * menu actions registered at the end.
 */
#include "sales/ImpressaoOrcamento.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"
#include "sales/RelacaoPedVenda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>

namespace {

// The inner joins decide which quotes can appear: one whose LOCAL, CLIENTE or CADASTRO row is
// absent drops out, while a missing [OrçamentoX], OPERACAO or carrier row only leaves nulls.
// CADASTRO is joined twice, for the customer and as TRANSP for the carrier, so each NOMECAD needs
// its own column name. :SITIMP must be given a value before the query is opened.
const char *const kOrcamentosDaImpressao =
    "select [Orçamento].*, [OrçamentoX].*, CLIENTE.SIGLACLI, OPERACAO.DESCOPE, LOCAL.DESCLOC,\n"
    "CADASTRO.NOMECAD as [Nome do cliente], CADASTRO.ENDERECO, CADASTRO.NUMERO, CADASTRO.COMPLEMENTO, CADASTRO.BAIRRO,\n"
    "CADASTRO.TELEFONE, CADASTRO.CIDADE, CADASTRO.ESTADO, CADASTRO.CEP, CADASTRO.FAX, CADASTRO.CELULAR as Celular,\n"
    "CADASTRO.CGCCPF, CADASTRO.INSCEST, CADASTRO.EMAIL as Email, CADASTRO.PAGINAWEB as Paginaweb,\n"
    "TRANSP.NOMECAD as [Nome da Transportadora]\n"
    "from [Orçamento] inner join LOCAL on LOCAL.LOCAL = [Orçamento].LOCAL\n"
    "inner join CLIENTE on CLIENTE.CLIENTE = [Orçamento].CLIENTE\n"
    "inner join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = [Orçamento].CLIENTE\n"
    "left join [OrçamentoX] on [OrçamentoX].NUMORCX = [Orçamento].NUMORC\n"
    "left join OPERACAO on OPERACAO.OPERACAO = [Orçamento].OPERACAO\n"
    "left join TabelasQVR..CADASTRO TRANSP on TRANSP.NUMCAD = [Orçamento].Transportadora\n"
    "where sitimp=:SITIMP";

// The joins are wrapped in a derived table so that a condition added outside can use plain output
// names. The test (sitorc='E') then refers to one column, with no table alias to know. The joins
// here are all left joins, so a quote without a customer or operation row is still listed.
const char *const kOrcamentosDaRelacao =
    "select * from (select O.NUMORC, O.CLIENTE, C.NOMECAD as Nomecliente, O.OPERACAO, OPERACAO.DESCOPE, O.LOCAL, LOCAL.DESCLOC,\n"
    "O.DATAEMI, O.VALIDADE, O.VALOR, O.DATAVENC, O.SITPGTO, O.PRAZOENTREGA, O.BASEVENC, O.DESCONTO, O.VALORLCTO, O.TOTITENS,\n"
    "O.SITORC as sitorc, O.OBSERVACOES\n"
    "from [Orçamento] O left join TabelasQVR..CADASTRO C on C.NUMCAD = O.CLIENTE\n"
    "left join OPERACAO on OPERACAO.OPERACAO = O.OPERACAO left join LOCAL on LOCAL.LOCAL = O.LOCAL) o";

// The argument is pasted in as an SQL expression, not bound as a parameter, so it must be valid
// SQL by then: either NULL or what ColunaDaEspecificacaoDoOrcamento builds. The product data
// follows ProdutoAuxiliar when it is filled: an item with NUMREF 10 and ProdutoAuxiliar 25 shows
// the code and name of 25, and with a null ProdutoAuxiliar those of 10.
QString ItensDaImpressaoDoOrcamento(const QString &especificacao)
{
    return QStringLiteral("select %1 as [Especificação], [Orçamentoit].*, REF.CODREF, REF.IDENT, REF.UNIDADE, REF.TIPO, "
                          "COR.[Descrição] as DESCRICAO, DocImagem.Imagem from [Orçamentoit] "
                          "left join REF on REF.NUMREF = coalesce([Orçamentoit].ProdutoAuxiliar, [Orçamentoit].NUMREF) "
                          "left join COR on COR.[Código] = [Orçamentoit].COR "
                          "left join REFESP on REFESP.NUMESP = [Orçamentoit].NUMESP "
                          "left join DocImagem on DocImagem.ID_Imagem = [Orçamentoit].ID_ImagemLeiaute "
                          "where [Orçamentoit].NUMORC = :NUMORC order by [Orçamentoit].Id_item")
        .arg(especificacao);
}

} // namespace

namespace sales {

// Builds one SQL expression that joins the named columns into a text. For Cor and Tam it returns
// coalesce('refesp.Cor=' + convert(varchar(100), REFESP.[Cor]), '') followed by + and the same for
// Tam, whose literal starts with "; ". The outer coalesce matters because in SQL Server adding a
// null to a string gives null by default: without it one empty column would blank the whole text.
QString ColunaDaEspecificacaoDoOrcamento(const QStringList &colunas)
{
    // An SQL NULL keeps the item query valid and its [Especificação] column present when there is
    // nothing to describe.
    if (colunas.isEmpty())
        return QStringLiteral("NULL");
    QStringList partes;
    for (const QString &c : colunas) {
        // The same name is used in two places with different quoting: inside a string literal an
        // apostrophe is doubled, inside brackets a closing bracket is. A column called O'B becomes
        // 'refesp.O''B=' in the first and REFESP.[O'B] in the second.
        QString literal = c, nome = c;
        literal.replace(u'\'', QStringLiteral("''"));
        nome.replace(u']', QStringLiteral("]]"));
        // The three texts go in through a single arg call, which replaces the markers together.
        // Chained calls would look for markers again in text already inserted, and a column name
        // holding %2 would be altered.
        partes << QStringLiteral("coalesce('%1refesp.%2=' + convert(varchar(100), REFESP.[%3]), '')")
                      .arg(partes.isEmpty() ? QString() : QStringLiteral("; "), literal, nome);
    }
    return partes.join(u'+');
}

// These texts serve both as the combo box entries and as the keys CondicaoDaSituacaoDoOrcamento
// compares, so a wording must change in both places. The listing form remembers the choice by
// position, so a new order would give a remembered number another meaning.
const QStringList &SituacoesDaRelacaoDeOrcamentos()
{
    static const QStringList s = {QStringLiteral("Todos"), QStringLiteral("Em análise"), QStringLiteral("Aprovados"),
                                  QStringLiteral("Reprovados")};
    return s;
}

QString CondicaoDaSituacaoDoOrcamento(const QString &situacao)
{
    if (situacao == u"Em análise")
        return QStringLiteral("(sitorc='E')");
    if (situacao == u"Aprovados")
        return QStringLiteral("(sitorc='A')");
    if (situacao == u"Reprovados")
        return QStringLiteral("(sitorc='R')");
    return {};
}

// ModuloDados is used here without the null test the constructors make, so the data module must
// exist before this is called.
void RegistrarImpressaoDosOrcamentos(const QList<int> &orcamentos)
{
    sf::RegistrarImpressao(ModuloDados->Empresa, QStringLiteral("[Orçamento]"), orcamentos, QStringLiteral("NUMORC"), true);
}

} // namespace sales

// The master is configured before the details because they are created on it, and their parameters
// bear the names of its columns: :NUMORC and :CLIENTE come from the quote, :NUMESP from the item.
// The specification expression has to be ready before Itens is created, since it becomes part of
// that statement's text.
TImpressaoOrcamentoVisualizacao::TImpressaoOrcamentoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ImpressaoOrcamentoVisualizacao"));
    // the item's product specification (REFESP), listed by the columns the company added to
    // it, from the fourth to the last but one
    QString especificacao = QStringLiteral("NULL");
    if (ModuloDados) {
        Orcamentos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Orcamentos);
        db::Dataset &p = ModuloDados->ParametrosEmpresa;
        // The pointer stays null when the company parameters are closed, have no row or lack this
        // column. The specification then remains NULL, just as when the value is anything but S.
        const db::Field *usar = p.isActive() && !p.isEmpty() ? p.findField(QStringLiteral("UsarEspecificacaoProduto")) : nullptr;
        if (usar && usar->asString().trimmed() == u"S") {
            db::Dataset refesp(QStringLiteral("qryREFESP"));
            refesp.setConnection(&ModuloDados->Empresa);
            refesp.setLockType(db::LockType::ReadOnly);
            // This query is opened for its column list alone: only the field count and names are
            // read, no row.
            refesp.setSql(QStringLiteral("select * from REFESP where NUMESP is null"));
            refesp.open();
            QStringList colunas;
            // With 8 columns the loop takes positions 3 to 6, that is the fourth to the seventh.
            // With 4 columns or fewer it takes none, and the specification falls back to NULL.
            for (int i = 3; i < refesp.fieldCount() - 1; ++i)
                colunas << refesp.field(i).fieldName();
            especificacao = sales::ColunaDaEspecificacaoDoOrcamento(colunas);
        }
    }
    Orcamentos.setLockType(db::LockType::ReadOnly);
    Orcamentos.setCommandTimeout(90);
    Orcamentos.setSql(QString::fromUtf8(kOrcamentosDaImpressao));
    Consultas << &Orcamentos;
    // Whatever was registered as "frpCampos" is taken out first, so that the name leads to the
    // quotes of this window.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Orcamentos);
    Itens = &CriarDataSetFilho(&Orcamentos, QStringLiteral("Itens"), ItensDaImpressaoDoOrcamento(especificacao));
    Vencimentos = &CriarDataSetFilho(&Orcamentos, QStringLiteral("Vencimentos"),
                                     QStringLiteral("select * from [OrçamentoVC] where NUMORC = :NUMORC order by DATAVENC"));
    Vendedores = &CriarDataSetFilho(&Orcamentos, QStringLiteral("Vendedores"),
                                    QStringLiteral("select V.Vendedor, V.[Participação], V.[Observação], C.* from [OrçamentoVnd] V "
                                                   "left join TabelasQVR..CADASTRO C on C.NUMCAD = V.Vendedor where V.NUMORC = :NUMORC"));
    // the customer's purchasing contact, and the current item's specification row
    Contatos = &CriarDataSetFilho(&Orcamentos, QStringLiteral("Contatos"),
                                  QStringLiteral("SELECT TOP 1 * FROM CONTATOS WHERE NUMCAD=:CLIENTE and CONTATOS.SETOR='Compras'"));
    // The parent is Itens, not the quotes, because NUMESP belongs to the item. Itens must
    // therefore be created before this line.
    Especificacao = &CriarDataSetFilho(Itens, QStringLiteral("Especificacao"), QStringLiteral("select * from REFESP where NUMESP = :NUMESP"));
    if (ModuloDados)
        for (db::Dataset *d : {Itens, Vencimentos, Vendedores, Contatos, Especificacao})
            ModuloDados->LigarDataSet(*d);
    sales::PrepararLeiauteDoDocumento(*this, QStringLiteral("ImpressaoOrcamento"));
}

// The braces describe the document to the base class: its table, its key column, the name of the
// master dataset and a query for the filter's columns. That query asks for number -1, so with
// positive quote numbers it yields columns and no rows.
TImpressaoOrcamento::TImpressaoOrcamento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TImpressaoDeDocumentos(dono, std::move(solicitante), QStringLiteral("ImpressaoOrcamento"),
                             QStringLiteral("Impressão de orçamentos"),
                             {QStringLiteral("[Orçamento]"), QStringLiteral("NUMORC"), QStringLiteral("Orcamentos"),
                              QStringLiteral("select dataemi, local, cliente, numorc from [Orçamento] where numorc = -1")})
{
}

TVisualizacaoDeRelatorio *TImpressaoOrcamento::CriarTelaDosDocumentos()
{
    // The window is given the main window as its owner, not this form.
    return new TImpressaoOrcamentoVisualizacao(ui::mainWindow());
}

db::Dataset &TImpressaoOrcamento::Documentos()
{
    // The cast is unchecked and relies on CriarTelaDosDocumentos creating exactly this class. If
    // one of the two methods changes its type, the other must follow.
    return static_cast<TImpressaoOrcamentoVisualizacao *>(ObterTelaDeVisualizacao())->Orcamentos;
}

// Unlike the printing window, this one opens on a master without any condition or parameter. The
// filter form adds the restrictions to its text later.
TRelacaoOrcamentoVisualizacao::TRelacaoOrcamentoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelacaoOrcamentoVisualizacao"));
    if (ModuloDados) {
        Orcamentos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Orcamentos);
    }
    Orcamentos.setLockType(db::LockType::ReadOnly);
    Orcamentos.setSql(QString::fromUtf8(kOrcamentosDaRelacao));
    Consultas << &Orcamentos;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Orcamentos);
    // The details are created inside the loop's braced list, which C++ evaluates from left to
    // right, so Itens, Vencimentos and Vendedores always come in that order. They are created even
    // without a data module; only the linking is skipped. No member keeps their addresses, so
    // later code has to reach them by name.
    for (db::Dataset *d :
         {&CriarDataSetFilho(&Orcamentos, QStringLiteral("Itens"),
                             QStringLiteral("select [Orçamentoit].*, REF.IDENT, REF.CODREF, COR.[Descrição] as DESCRICAO from [Orçamentoit] "
                                            "left join REF on REF.NUMREF = [Orçamentoit].NUMREF "
                                            "left join COR on COR.[Código] = [Orçamentoit].COR "
                                            "where [Orçamentoit].NUMORC = :NUMORC order by [Orçamentoit].Id_item")),
          &CriarDataSetFilho(&Orcamentos, QStringLiteral("Vencimentos"),
                             QStringLiteral("select NUMORC, DATAVENC, VALOR from [OrçamentoVC] where NUMORC = :NUMORC order by DATAVENC")),
          &CriarDataSetFilho(&Orcamentos, QStringLiteral("Vendedores"),
                             QStringLiteral("select V.NUMORC as Numorc, C.NOMECAD, V.Vendedor, V.[Participação], V.[Observação] "
                                            "from [OrçamentoVnd] V left join TabelasQVR..CADASTRO C on C.NUMCAD = V.Vendedor "
                                            "where V.NUMORC = :NUMORC"))})
        if (ModuloDados)
            ModuloDados->LigarDataSet(*d);
    CarregarModeloDoPrograma(QStringLiteral("RelacaoOrcamento"), Relatorio);
}

// The order of the steps matters. The object name is set first because the remembered options go
// by it, and the combo box and its Memoria entry must exist before RestaurarMemorias can bring the
// last choice back. The overrides below use the combo box without a null test, so it has to be
// created here.
TRelacaoOrcamento::TRelacaoOrcamento(QWidget *dono, bool listagem, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    // the listing keeps its own placement and options beside the relation's
    // a second listing open beside the first keeps its own name, and with it its own options
    setObjectName(listagem ? CriarIdentificadorValido(this, QStringLiteral("RelacaoOrcamentoLst")) : QStringLiteral("RelacaoOrcamento"));
    setWindowTitle(listagem ? QStringLiteral("Listagem de orçamentos") : QStringLiteral("Relação de orçamentos"));
    Campos.setSql(QStringLiteral("select dataemi, validade, prazoentrega, local, cliente, numorc, operacao from [Orçamento] "
                                 "where numorc = -1"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.open();
    auto *rotulo = new QLabel(QStringLiteral("Imprimir orçamentos"), pgnOpcoes);
    cbxImprimirOrcamentos = new QComboBox(pgnOpcoes);
    cbxImprimirOrcamentos->setObjectName(QStringLiteral("cbxImprimirOrcamentos"));
    cbxImprimirOrcamentos->addItems(sales::SituacoesDaRelacaoDeOrcamentos());
    cbxImprimirOrcamentos->setCurrentIndex(0);
    // If the options page has some other kind of layout, the label and combo box still belong to
    // the page but are not placed in a grid.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, 4, 0);
        grade->addWidget(cbxImprimirOrcamentos, 5, 0);
    }
    // The choice is remembered as a position. On the way back it is accepted only within the list:
    // with four entries 0 to 3 are set, while -1 or 4 leaves the current choice alone.
    Memoria.addInteger(QStringLiteral("cbxImprimirOrcamentos.ItemIndex"), [this] { return cbxImprimirOrcamentos->currentIndex(); },
                       [this](int i) {
                           if (i >= 0 && i < cbxImprimirOrcamentos->count())
                               cbxImprimirOrcamentos->setCurrentIndex(i);
                       });
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelacaoOrcamento::CriarTelaDeVisualizacao()
{
    return new TRelacaoOrcamentoVisualizacao(ui::mainWindow());
}

void TRelacaoOrcamento::AplicarFiltroNaQueryPrincipal()
{
    TRelatorioFrp::AplicarFiltroNaQueryPrincipal();
    db::Dataset &principal = ObterQueryPrincipal();
    const QString condicao = sales::CondicaoDaSituacaoDoOrcamento(cbxImprimirOrcamentos->currentText());
    if (condicao.isEmpty())
        return;
    // The dataset is closed before its statement is replaced, so that no open result belongs to
    // the old text.
    principal.close();
    principal.setSql(sales::AcrescentarCondicao(principal.sqlText(), condicao));
}

QString TRelacaoOrcamento::DescricaoDasOpcoes()
{
    return QStringLiteral("Imprimir orçamentos: ") + cbxImprimirOrcamentos->currentText();
}

namespace sales {

void RegistrarImpressaoOrcamentoNoMenu()
{
    // The listing action passes true, which gives the form its "Listagem" title and a generated
    // object name of its own. Both actions hand the requester over to the new form, which takes it
    // by unique_ptr.
    RegistrarAcoesDoModulo(QStringLiteral("sales"),
                           {{itm::immOrcamentoImpressao,
                             [](const TPedidoDoMenu &p) { MostrarForm(new TImpressaoOrcamento(ui::mainWindow(), p.Solicitante())); }},
                            {itm::imcOrcamentoListagem, [](const TPedidoDoMenu &p) {
                                 MostrarForm(new TRelacaoOrcamento(ui::mainWindow(), true, p.Solicitante()));
                             }}});
}

} // namespace sales
