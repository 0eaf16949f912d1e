/*
 * Shows the customers in a searchable grid and, below it, tabs of read-only detail about the
 * selected one. The constructor ties the detail datasets to the grid row through dtsBase, builds
 * the pages, then completes the items grid and its query from what the database offers. From there
 * pgcComplementoChange drives the data: it opens the datasets the visible tab reads and closes the
 * others. The last order's items hang one step further down, from the order dataset instead of the
 * grid. SQL texts are assembled so that optional tables may be absent while the field names the
 * controls bind to stay the same.
 */
#include "masterdata/consultas/ConsultaCliente.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "masterdata/consultas/Consultas_p.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QMainWindow>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace consultas;

namespace {

// The aliases are a contract: kColunasDaGrade picks the visible columns by them and
// montarPrincipal binds its middle column to them, so a renamed alias has to change there too. The
// inner join drops a customer without a CADASTRO row, while the left join keeps one without a
// seller. A null Relacionamento falls into the else branch and reads as Suspect.
const QString kGradeDeClientes = QStringLiteral(
    "select Cliente.CLIENTE as Cliente, Cadastro.NOMECAD as Nome, Cliente.SIGLACLI as Siglacli,\n"
    "case Cliente.Relacionamento when 'C' then 'Cliente' when 'P' then 'Prospect' else 'Suspect' end as Relacionamento,\n"
    "Cliente.CLASSIFIC as Classific, Cliente.RAMO as Ramo, Cliente.Vendedor as Vendedor, Vendedor.NOMECAD as [Nome do vendedor],\n"
    "Cadastro.CGCCPF as [CNPJ ou CPF], Cadastro.INSCEST as [Inscrição ou RG], Cadastro.[InscriçãoMunicipal] as [Inscrição municipal],\n"
    "Cadastro.ENDERECO as Endereço, Cadastro.NUMERO as Número, Cadastro.COMPLEMENTO as Complemento, Cadastro.BAIRRO as Bairro,\n"
    "Cadastro.CEP as CEP, Cadastro.CIDADE as Cidade, Cadastro.ESTADO as Estado, Cadastro.TELEFONE as Telefone, Cadastro.FAX as Fax,\n"
    "Cadastro.EMAIL as [Correio eletrônico], Cadastro.DATNASC as Nascimento\n"
    "from CLIENTE Cliente inner join TabelasQVR..CADASTRO Cadastro on Cliente.CLIENTE = Cadastro.NUMCAD\n"
    "left outer join TabelasQVR..CADASTRO Vendedor on Cliente.Vendedor = Vendedor.NUMCAD\n"
    "order by 1");

// The grid shows these, in this order; the other columns serve the tabs.
const QStringList kColunasDaGrade = {
    QStringLiteral("Cliente"), QStringLiteral("Nome"), QStringLiteral("Siglacli"), QStringLiteral("CNPJ ou CPF"),
    QStringLiteral("Inscrição ou RG"), QStringLiteral("Endereço"), QStringLiteral("Número"), QStringLiteral("Complemento"),
    QStringLiteral("Bairro"), QStringLiteral("CEP"), QStringLiteral("Cidade"), QStringLiteral("Estado"),
    QStringLiteral("Telefone"), QStringLiteral("Fax"), QStringLiteral("Correio eletrônico"), QStringLiteral("Nascimento")};

// The operation, document type and CFOP tables come with the document tables: until the
// database has them (with these columns) their descriptions are empty.
QString principal()
{
    // Each of these three results is tested twice below, once for the selected column and once for
    // the join. The two tests must agree, since a column such as Operacao.DESCOPE without its join
    // would make the whole statement fail.
    const QString operacao = TabelaDisponivel(QStringLiteral("OPERACAO"), {QStringLiteral("OPERACAO"), QStringLiteral("DESCOPE")});
    const QString documento = TabelaDisponivel(QStringLiteral("DOCUMENT"), {QStringLiteral("CODDOC"), QStringLiteral("DESCDOC")});
    const QString cfop = TabelaDisponivel(QStringLiteral("CODFIS"), {QStringLiteral("CODFIS"), QStringLiteral("DESCCOD")});
    // The markers are filled in the order document, operation, CFOP, which differs from the order
    // of the lookups above. A missing table turns its marker into null but keeps the alias, so the
    // boxes of the complementary tab still find their field. The joins to CADASTRO are outer ones
    // except the first, because seller, collector and carrier may be blank.
    QString sql = QStringLiteral(
        "select Cliente.CLIENTE, Cadastro.NOMECAD as NOME, Cliente.SIGLACLI, Cadastro.CGCCPF, Cadastro.INSCEST,\n"
        "Cadastro.[InscriçãoMunicipal], Cliente.Vendedor, Vendedor.NOMECAD as [Nome do Vendedor], Cliente.CLASSIFIC,\n"
        "case Cliente.Relacionamento when 'C' then 'Cliente' when 'P' then 'Prospect' else 'Suspect' end as Relacionamento,\n"
        "Cliente.RAMO, Cliente.CONTICMS, Cliente.ENDCOB, Cliente.NUMCOB, Cliente.COMPCOB, Cliente.BAIRROCOB, Cliente.CIDADECOB,\n"
        "Cliente.ESTADOCOB, Cliente.CEPCOB, Cliente.FONECOB, Cliente.ENDENT, Cliente.NUMENT, Cliente.COMPENT, Cliente.BAIRROENT,\n"
        "Cliente.CIDADEENT, Cliente.ESTADOENT, Cliente.CEPENT, Cliente.FONEENT, Cliente.FORMREC, Cliente.DESCONTO, Cliente.DIACOB,\n"
        "Cliente.DOCCOB, %1 as [Descrição do documento], Cliente.APLICACAO, Cliente.DIASATRASO, Cliente.CONTATOCOB,\n"
        "Cliente.RESPONSAVEL, Responsavel.NOMECAD as [Nome do responsavel], Cliente.RetemISS, Cliente.[Código Fiscal],\n"
        "Cliente.[Código da Operação], %2 as [Descrição da Operação], Cliente.PorcAbatCredito, Cliente.ANOTACOES,\n"
        "Cadastro.DATNASC as Datnasc, Cliente.Transportadora, Transp.NOMECAD as [Nome da transportadora], %3 as [Descrição do CFOP]\n"
        "from CLIENTE Cliente inner join TabelasQVR..CADASTRO Cadastro on Cliente.CLIENTE = Cadastro.NUMCAD\n"
        "left outer join TabelasQVR..CADASTRO Vendedor on Cliente.Vendedor = Vendedor.NUMCAD\n"
        "left outer join TabelasQVR..CADASTRO Responsavel on Cliente.RESPONSAVEL = Responsavel.NUMCAD\n"
        "left outer join TabelasQVR..CADASTRO Transp on Cliente.Transportadora = Transp.NUMCAD\n")
                      .arg(documento.isEmpty() ? QStringLiteral("null") : QStringLiteral("Document.DESCDOC"),
                           operacao.isEmpty() ? QStringLiteral("null") : QStringLiteral("Operacao.DESCOPE"),
                           cfop.isEmpty() ? QStringLiteral("null") : QStringLiteral("Codfis.DESCCOD"));
    // The optional joins may come in any order among themselves, but they have to be appended
    // before the where clause that closes the text. Outer joins keep the customer's row when its
    // code has no match.
    if (!operacao.isEmpty())
        sql += QStringLiteral("left outer join %1 Operacao on Cliente.[Código da Operação] = Operacao.OPERACAO\n").arg(operacao);
    if (!documento.isEmpty())
        sql += QStringLiteral("left outer join %1 Document on Cliente.DOCCOB = Document.CODDOC\n").arg(documento);
    if (!cfop.isEmpty())
        sql += QStringLiteral("left outer join %1 Codfis on Cliente.[Código Fiscal] = Codfis.CODFIS\n").arg(cfop);
    // The parameter has the name of the grid query's Cliente column, which is the master this
    // dataset is tied to in the constructor.
    return sql + QStringLiteral("where Cliente.CLIENTE = :Cliente");
}

// The last order's items that are no component of another: the product's code and
// identification (when the product table exists), the colour with its line, and the item's
// value as the order editor sums it.
QString itensDoPedido(const QStringList &caracteristicas)
{
    // The result serves as a flag here. It chooses the product columns now and the join to REF
    // further down, and the two must stay in step.
    const bool produtos = !TabelaDisponivel(QStringLiteral("REF"), {QStringLiteral("NUMREF"), QStringLiteral("CODREF"), QStringLiteral("IDENT")}).isEmpty();
    // Total rounds each part before adding. With quantity 3, price 1.332, IPI 0.112 and no ST the
    // parts are 4.00, 0.34 and 0, giving 4.34, where rounding the sum 4.332 once would give 4.33.
    // A null IPI or ValorST counts as zero, but a null quantity or price leaves Total null. An
    // item without a matching colour gets a null DescricaoCor.
    QString sql = QStringLiteral("select %1, It.COR as Cor,\n"
                                 "Cor.[Descrição] + ' Linha ' + coalesce(Cor.Linha, '') as DescricaoCor,\n"
                                 "It.QTDE, It.VALORCUSTO, It.VALORVENDA, It.IPI,\n"
                                 "round(It.QTDE * It.VALORVENDA, 2) + round(It.QTDE * coalesce(It.IPI, 0), 2)"
                                 " + round(It.QTDE * coalesce(It.ValorST, 0), 2) as Total,\n"
                                 "It.ENTREGA, It.COMPLEMENT, It.Id_item")
                      .arg(produtos ? QStringLiteral("Ref.CODREF as Codref, Ref.IDENT as IdentProd")
                                    : QStringLiteral("null as Codref, null as IdentProd"));
    // The names go into the statement as bracketed identifiers without further checks. The caller
    // must pass names that are columns of PEDVENDAIT and contain no closing bracket, which the
    // constructor's loop sees to.
    for (const QString &c : caracteristicas)
        sql += QStringLiteral(", It.[%1]").arg(c);
    sql += QStringLiteral("\nfrom PEDVENDAIT It left outer join COR Cor on It.COR = Cor.[Código]\n");
    // An outer join, so an item whose product is not registered in REF still appears, with empty
    // code and identification.
    if (produtos)
        sql += QStringLiteral("left outer join REF Ref on It.NUMREF = Ref.NUMREF\n");
    return sql + QStringLiteral("where It.NUMPED = :NUMPED and It.ComponenteDE is null\norder by It.Id_item");
}



}

// The order of the steps matters. Datasets get their SQL and master first, then the pages are
// built on the data sources, then the items grid is adjusted, which needs grdItens to exist. The
// tab signal is connected after that, and the first load comes last.
TConsultaCliente::TConsultaCliente(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TConsultaTabela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaCliente"));
    setWindowTitle(QStringLiteral("Consulta de clientes"));
    resize(780, 560);
    tblBase.setSql(kGradeDeClientes);
    // Runs after an open, when the fields exist, and sets the visibility of every one of them.
    // Hidden fields such as Ramo stay in the dataset and can still be read by name.
    tblBase.afterOpen.chain([](db::Dataset &d) {
        for (int i = 0; i < d.fieldCount(); ++i)
            d.field(i).setVisible(kColunasDaGrade.contains(d.field(i).fieldName()));
    });

    Ligar(Principal, principal(), &dtsBase);
    // The view offers one row per customer, keyed by Cliente, with the columns the tab names
    // (the count of delays is Atrasos).
    Ligar(PosicaoFinanceira, QStringLiteral("select * from POSICAOFINANCEIRACliente where Cliente = :Cliente"), &dtsBase);
    Ligar(Contatos, QStringLiteral("select * from CONTATOS where Numcad = :Cliente order by Nome"), &dtsBase);
    // The last order is the one with the highest number, not the latest date: of orders 1038 and
    // 1040 it takes 1040 even if 1038 was issued later. A customer without orders gives an empty
    // dataset.
    Ligar(qryPedvenda,
          QStringLiteral("select top 1 NUMPED, DATAEMI, VALORLCTO, ENTREGA, OBSERVACAO from PEDVENDA\n"
                         "where CLIENTE = :Cliente order by NUMPED desc"),
          &dtsBase);
    // No master here, nor for the characteristics below: both are read once in this constructor
    // and do not depend on the selected customer.
    Ligar(qryCorprod, QStringLiteral("select [Código], [Descrição] + ' Linha ' + coalesce(Linha, '') as Descricao from COR"),
          nullptr);
    // Ordem decides the sequence in which the characteristic columns are added to the items grid.
    Ligar(qryCaracteristicas,
          QStringLiteral("select Nome, Titulo from [Características]\n"
                         "where [Pedido de venda] in ('Editar', 'Exibir') order by Ordem"),
          nullptr);
    dtsPrincipal.setDataset(&Principal);
    dtsPosicaoFinanceira.setDataset(&PosicaoFinanceira);
    dtsContatos.setDataset(&Contatos);
    dtsPedvenda.setDataset(&qryPedvenda);
    // The source is attached before qryPedvendait has its SQL, because montarUltimoPedido binds
    // the grid to the source and the text is known after the characteristics have been read.
    dtsPedvendait.setDataset(&qryPedvendait);

    pgcComplemento = PaginasDeDetalhe(this, pnlInferior);
    tbsPrincipal = Pagina(pgcComplemento, QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"));
    tbsPosicaoFinanceira = Pagina(pgcComplemento, QStringLiteral("tbsPosicaoFinanceira"), QStringLiteral("Posição Financeira"));
    tbsDadosComplementares =
        Pagina(pgcComplemento, QStringLiteral("tbsDadosComplementares"), QStringLiteral("Dados Complementares"));
    tbsUltimoPedido = Pagina(pgcComplemento, QStringLiteral("tbsUltimoPedido"), QStringLiteral("Último pedido"));
    // These calls create the controls, grdItens among them, so they must come before the code
    // below that inserts and removes its columns.
    montarPrincipal();
    montarPosicaoFinanceira();
    montarDadosComplementares();
    montarUltimoPedido();
    // The financial position reads a view over the document tables; without it the tab
    // stays hidden.
    pgcComplemento->setTabVisible(pgcComplemento->indexOf(tbsPosicaoFinanceira),
                                  !TabelaDisponivel(QStringLiteral("POSICAOFINANCEIRACliente")).isEmpty());

    // The items grid: one column per characteristic the items have, none for colours when
    // there are none.
    QStringList caracteristicas;
    qryCaracteristicas.open();
    if (!qryCaracteristicas.isEmpty()) {
        QStringList colunas;
        // Without the data module the column list stays empty, so the test in the loop rejects
        // each characteristic and the items are shown with the fixed columns alone.
        if (ModuloDados)
            for (const db::ColumnInfo &c : db::Catalog(ModuloDados->Empresa).columns(QStringLiteral("PEDVENDAIT")))
                colunas << c.name.toLower();
        for (qryCaracteristicas.first(); !qryCaracteristicas.eof(); qryCaracteristicas.next()) {
            const QString nome = qryCaracteristicas.fieldByName(QStringLiteral("Nome")).asString().trimmed();
            // Skips a blank name, one that is no column of PEDVENDAIT and one with a closing
            // bracket, which would end the quoted identifier early in itensDoPedido. The
            // comparison is made in lower case on both sides, so TAMANHO matches a column Tamanho.
            if (nome.isEmpty() || !colunas.contains(nome.toLower()) || nome.contains(u']'))
                continue;
            // The same accepted name goes to the query and to the grid, so a characteristic column
            // in the grid has a field behind it.
            caracteristicas << nome;
            // A blank title falls back to the name: Tamanho without a title is inserted with the
            // caption Tamanho. The entry has the tab-separated form that setSelected takes, with
            // one more part at the end.
            const QString titulo = qryCaracteristicas.fieldByName(QStringLiteral("Titulo")).asString().trimmed();
            grdItens->insertSelected(-1, nome + QStringLiteral("\t12\t") + (titulo.isEmpty() ? nome : titulo) + QStringLiteral("\tT"));
        }
    }
    qryCaracteristicas.close();
    // Tied late because the select list depends on the names accepted above. Its master is the
    // last order and not the grid, which is where :NUMPED comes from.
    Ligar(qryPedvendait, itensDoPedido(caracteristicas), &dtsPedvenda);
    qryCorprod.open();
    // Just the presence of a colour matters here, so the dataset is closed again right after. The
    // items query keeps selecting Cor and DescricaoCor either way; what goes is their columns in
    // the grid.
    if (qryCorprod.isEmpty()) {
        RemoverCampoSelecionadoGrade(*grdItens, QStringLiteral("Cor"));
        RemoverCampoSelecionadoGrade(*grdItens, QStringLiteral("DescricaoCor"));
    }
    qryCorprod.close();

    // Connected after the pages were added, since a QTabWidget emits currentChanged when its first
    // page goes in, and the handler would then open datasets before the form was complete.
    connect(pgcComplemento, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TConsultaCliente.pgcComplementoChange"), [this] { pgcComplementoChange(); }));
    {
        // The blocker keeps this choice of page from running the handler; the load is done once by
        // the explicit call at the end, after Inicializar.
        const QSignalBlocker b(pgcComplemento);
        pgcComplemento->setCurrentWidget(tbsPrincipal);
    }
    Inicializar();
    // Needed because no signal has reached the handler so far. With tbsPrincipal current it opens
    // Principal.
    pgcComplementoChange();
}

// Grids are child widgets, which Qt deletes in the QWidget destructor, after the members of this
// class are gone. They are detached first so that they do not hold on to a destroyed data source.
TConsultaCliente::~TConsultaCliente()
{
    for (ui::DatasetGrid *g : {grdContatos, grdItens})
        g->setDataSource(nullptr);
    // Cuts the master links starting with the deepest detail: qryPedvendait follows dtsPedvenda,
    // while the other four follow dtsBase.
    for (db::Dataset *d : {&qryPedvendait, &qryPedvenda, &Contatos, &PosicaoFinanceira, &Principal})
        d->setMasterSource(nullptr);
}

void TConsultaCliente::Inicializar()
{
    // Set before the base version runs, so that the base already finds the dataset to search in.
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
}

// Leaves open just what the current tab reads, so datasets of hidden tabs do not stay tied to the
// grid row. A new tab needs a branch here, and a new dataset has to be closed in the branches that
// do not use it.
void TConsultaCliente::pgcComplementoChange()
{
    TAmpulheta ampulheta;
    QWidget *aba = pgcComplemento->currentWidget();
    if (aba == tbsPrincipal) {
        // Items are closed before the order they depend on; the lists in the other branches keep
        // that sequence.
        for (db::Dataset *d : {&PosicaoFinanceira, &qryPedvendait, &qryPedvenda, &Contatos})
            d->close();
        Principal.open();
    } else if (aba == tbsPosicaoFinanceira) {
        for (db::Dataset *d : {&qryPedvendait, &qryPedvenda, &Contatos})
            d->close();
        PosicaoFinanceira.open();
        Principal.close();
    } else if (aba == tbsDadosComplementares) {
        for (db::Dataset *d : {&PosicaoFinanceira, &qryPedvendait, &qryPedvenda})
            d->close();
        // This tab needs two datasets: the grid of contacts reads Contatos and the boxes and notes
        // read Principal.
        Contatos.open();
        Principal.open();
    } else if (aba == tbsUltimoPedido) {
        PosicaoFinanceira.close();
        Contatos.close();
        // The order has to be open before its items, as their query takes the order number from
        // its current row.
        qryPedvenda.open();
        qryPedvendait.open();
        Principal.close();
    }
}

// Mixes two sources: the left column and the address groups read Principal, while the middle
// column reads the grid's own row through dtsBase, so those fields are not selected a second time.
void TConsultaCliente::montarPrincipal()
{
    auto *grade = new QGridLayout(tbsPrincipal);
    for (int c = 0; c < 4; ++c)
        grade->setColumnStretch(c, 1);
    auto *esquerda = new QFormLayout;
    Caixa(tbsPrincipal, esquerda, QStringLiteral("edtNome"), QStringLiteral("Razão Social"), &dtsPrincipal, QStringLiteral("NOME"));
    Caixa(tbsPrincipal, esquerda, QStringLiteral("edtSigla"), QStringLiteral("Sigla"), &dtsPrincipal, QStringLiteral("SIGLACLI"));
    Caixa(tbsPrincipal, esquerda, QStringLiteral("edtCGCCPF"), QStringLiteral("CNPJ / CPF"), &dtsPrincipal, QStringLiteral("CGCCPF"));
    Caixa(tbsPrincipal, esquerda, QStringLiteral("edtInscest"), QStringLiteral("Inscrição Estadual / RG"), &dtsPrincipal,
          QStringLiteral("INSCEST"));
    Caixa(tbsPrincipal, esquerda, QStringLiteral("edtInscricaoMunicipal"), QStringLiteral("Inscrição Municipal"), &dtsPrincipal,
          QStringLiteral("InscriçãoMunicipal"));
    Caixa(tbsPrincipal, esquerda, QStringLiteral("edtRamo"), QStringLiteral("Segmento de Mercado"), &dtsPrincipal,
          QStringLiteral("RAMO"));
    const QList<QPair<QString, QString>> daGrade = {
        {QStringLiteral("Endereço"), QStringLiteral("Endereço")}, {QStringLiteral("Número"), QStringLiteral("Número")},
        {QStringLiteral("Complemento"), QStringLiteral("Complemento")}, {QStringLiteral("Bairro"), QStringLiteral("Bairro")},
        {QStringLiteral("CEP"), QStringLiteral("CEP")}, {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
        {QStringLiteral("Estado"), QStringLiteral("Estado")}, {QStringLiteral("Telefone"), QStringLiteral("Telefone")},
        {QStringLiteral("Fax"), QStringLiteral("Fax")}, {QStringLiteral("Correio eletrônico"), QStringLiteral("Correio eletrônico")},
        {QStringLiteral("Nascimento"), QStringLiteral("Nascimento")}};
    auto *meio = new QFormLayout;
    int n = 0;
    // The boxes are named by position, edtGrade1 for Endereço up to edtGrade11 for Nascimento. A
    // pair inserted in the middle renames the ones after it.
    for (const auto &[legenda, campo] : daGrade)
        Caixa(tbsPrincipal, meio, QStringLiteral("edtGrade%1").arg(++n), legenda, &dtsBase, campo);
    // Builds the field and box names from a prefix and a suffix: END with COB gives ENDCOB in
    // edtENDCOB, FONE with ENT gives FONEENT. This works because the billing and delivery columns
    // in principal() follow the same pattern, so a new entry in the list needs both columns there.
    auto grupo = [this](const QString &nome, const QString &titulo, const QString &sufixo) {
        auto *g = new QGroupBox(titulo, tbsPrincipal);
        g->setObjectName(nome);
        auto *f = new QFormLayout(g);
        const QList<QPair<QString, QString>> campos = {
            {QStringLiteral("Logradouro"), QStringLiteral("END")}, {QStringLiteral("Número"), QStringLiteral("NUM")},
            {QStringLiteral("Complemento"), QStringLiteral("COMP")}, {QStringLiteral("Bairro"), QStringLiteral("BAIRRO")},
            {QStringLiteral("Cidade"), QStringLiteral("CIDADE")}, {QStringLiteral("Estado"), QStringLiteral("ESTADO")},
            {QStringLiteral("CEP"), QStringLiteral("CEP")}, {QStringLiteral("Telefone"), QStringLiteral("FONE")}};
        for (const auto &[legenda, prefixo] : campos)
            Caixa(g, f, QStringLiteral("edt") + prefixo + sufixo, legenda, &dtsPrincipal, prefixo + sufixo);
        return g;
    };
    grade->addLayout(esquerda, 0, 0);
    grade->addLayout(meio, 0, 1);
    grade->addWidget(grupo(QStringLiteral("gbxCobranca"), QStringLiteral("Endereço de cobrança"), QStringLiteral("COB")), 0, 2);
    grade->addWidget(grupo(QStringLiteral("gbxEntrega"), QStringLiteral("Endereço de entrega"), QStringLiteral("ENT")), 0, 3);
}

void TConsultaCliente::montarPosicaoFinanceira()
{
    // Caption, then the date or count column and the value column of the view.
    const QList<QStringList> linhas = {
        {QStringLiteral("Primeira Venda"), QStringLiteral("Primeira Venda"), QStringLiteral("Valor Primeira Venda")},
        {QStringLiteral("Última Venda"), QStringLiteral("Última Venda"), QStringLiteral("Valor última Venda")},
        {QStringLiteral("Maior Venda"), QStringLiteral("Data maior Venda"), QStringLiteral("Maior Venda")},
        {QStringLiteral("Maior Atraso"), QStringLiteral("Data maior atraso"), QStringLiteral("Maior atraso")},
        {QStringLiteral("Nº de Dias"), QStringLiteral("Dias do maior atraso"), QString()},
        {QStringLiteral("Vendas a Vista"), QStringLiteral("Vendas a vista"), QStringLiteral("Valor Vendas a vista")},
        {QStringLiteral("Vendas a Prazo"), QStringLiteral("Vendas a prazo"), QStringLiteral("Valor Vendas a prazo")},
        {QStringLiteral("Nº de Atrasos"), QStringLiteral("Atrasos"), QString()}};
    // The rows for number of days and number of delays have an empty third entry, as the view
    // gives them a count and no value.
    consultas::MontarPosicaoFinanceira(tbsPosicaoFinanceira, &dtsPosicaoFinanceira, linhas);
}

void TConsultaCliente::montarDadosComplementares()
{
    auto *grade = new QGridLayout(tbsDadosComplementares);
    grdContatos = new ui::DatasetGrid(tbsDadosComplementares);
    grdContatos->setObjectName(QStringLiteral("grdContatos"));
    // The columns come from the list below and not from the dataset, whose select * would bring in
    // whatever CONTATOS holds. Each entry gives the field name first and the caption last.
    grdContatos->setUseDatasetFields(false);
    grdContatos->setSelected({QStringLiteral("Nome\t25\tContato"), QStringLiteral("Cargo\t15\tCargo"),
                              QStringLiteral("Setor\t15\tSetor"), QStringLiteral("Localização\t15\tLocalização"),
                              QStringLiteral("Celular\t12\tCelular"), QStringLiteral("Email\t25\tEmail")});
    grdContatos->setDataSource(&dtsContatos);
    grade->addWidget(grdContatos, 0, 0, 1, 2);
    auto *f = new QFormLayout;
    Caixa(tbsDadosComplementares, f, QStringLiteral("edtRamoComplementar"), QStringLiteral("Segmento de mercado"), &dtsPrincipal,
          QStringLiteral("RAMO"));
    Caixa(tbsDadosComplementares, f, QStringLiteral("edtVendedor"), QStringLiteral("Vendedor"), &dtsPrincipal, QStringLiteral("Vendedor"));
    Caixa(tbsDadosComplementares, f, QStringLiteral("edtNomeVendedor"), QStringLiteral("Nome do vendedor"), &dtsPrincipal,
          QStringLiteral("Nome do Vendedor"));
    Caixa(tbsDadosComplementares, f, QStringLiteral("edtResponsavel"), QStringLiteral("Responsável para cobrança"), &dtsPrincipal,
          QStringLiteral("RESPONSAVEL"));
    Caixa(tbsDadosComplementares, f, QStringLiteral("edtNomeResponsavel"), QStringLiteral("Nome do responsável"), &dtsPrincipal,
          QStringLiteral("Nome do responsavel"));
    Caixa(tbsDadosComplementares, f, QStringLiteral("edtDesconto"), QStringLiteral("Desconto (%)"), &dtsPrincipal,
          QStringLiteral("DESCONTO"));
    auto *g = new QFormLayout;
    Caixa(tbsDadosComplementares, g, QStringLiteral("edtDoccob"), QStringLiteral("Documento a ser gerado"), &dtsPrincipal,
          QStringLiteral("DOCCOB"));
    // The caption is left empty because this box describes the code in the row above it. It stays
    // blank when the description table is unavailable, since principal() then selects null under
    // this name; the operation and CFOP pairs below work alike.
    Caixa(tbsDadosComplementares, g, QStringLiteral("edtDescricaoDocumento"), QString(), &dtsPrincipal,
          QStringLiteral("Descrição do documento"));
    Caixa(tbsDadosComplementares, g, QStringLiteral("edtOperacao"), QStringLiteral("Operação padrão"), &dtsPrincipal,
          QStringLiteral("Código da Operação"));
    Caixa(tbsDadosComplementares, g, QStringLiteral("edtDescricaoOperacao"), QString(), &dtsPrincipal,
          QStringLiteral("Descrição da Operação"));
    Caixa(tbsDadosComplementares, g, QStringLiteral("edtCFOP"), QStringLiteral("CFOP padrão"), &dtsPrincipal,
          QStringLiteral("Código Fiscal"));
    Caixa(tbsDadosComplementares, g, QStringLiteral("edtDescricaoCFOP"), QString(), &dtsPrincipal,
          QStringLiteral("Descrição do CFOP"));
    memAnotacoes = Memo(tbsDadosComplementares, QStringLiteral("memAnotacoes"), &dtsPrincipal, QStringLiteral("ANOTACOES"));
    g->addRow(QStringLiteral("Histórico"), memAnotacoes);
    grade->addLayout(f, 1, 0);
    grade->addLayout(g, 1, 1);
}

void TConsultaCliente::montarUltimoPedido()
{
    auto *v = new QVBoxLayout(tbsUltimoPedido);
    auto *linha = new QHBoxLayout;
    // Adds a label and a read-only box to the row and returns the box, so the caller can keep it
    // in a member. It captures by reference, which is fine as it is used just within this method.
    auto caixa = [&](const char *nome, const QString &legenda, const QString &campo) {
        linha->addWidget(new QLabel(legenda, tbsUltimoPedido));
        auto *e = new TDBEdicao(tbsUltimoPedido, QString::fromLatin1(nome), &dtsPedvenda, campo);
        e->DefinirSomenteLeitura(true);
        linha->addWidget(e);
        return e;
    };
    edtNumped = caixa("edtNumped", QStringLiteral("Número"), QStringLiteral("NUMPED"));
    edtDataemi = caixa("edtDataemi", QStringLiteral("Emissão"), QStringLiteral("DATAEMI"));
    edtValorlcto = caixa("edtValorlcto", QStringLiteral("Valor"), QStringLiteral("VALORLCTO"));
    edtEntrega = caixa("edtEntrega", QStringLiteral("Entrega"), QStringLiteral("ENTREGA"));
    v->addLayout(linha);
    auto *historico = new QHBoxLayout;
    historico->addWidget(new QLabel(QStringLiteral("Histórico"), tbsUltimoPedido));
    memHistoricoPedido = Memo(tbsUltimoPedido, QStringLiteral("memHistoricoPedido"), &dtsPedvenda, QStringLiteral("OBSERVACAO"));
    memHistoricoPedido->setMaximumHeight(48);
    historico->addWidget(memHistoricoPedido);
    v->addLayout(historico);
    grdItens = new ui::DatasetGrid(tbsUltimoPedido);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setUseDatasetFields(false);
    // The names must match the aliases in itensDoPedido, and the constructor removes Cor and
    // DescricaoCor by these same names. Without the product table Codref and IdentProd remain as
    // empty columns. Characteristics are added later by the constructor.
    grdItens->setSelected({QStringLiteral("Codref\t12\tCódigo"), QStringLiteral("IdentProd\t30\tProduto"),
                           QStringLiteral("Cor\t5\tCor"), QStringLiteral("DescricaoCor\t20\tDescrição da cor"),
                           QStringLiteral("QTDE\t10\tQuantidade"), QStringLiteral("VALORCUSTO\t12\tCusto unitário"),
                           QStringLiteral("VALORVENDA\t12\tValor unitário"), QStringLiteral("IPI\t10\tIPI unitário"),
                           QStringLiteral("Total\t12\tTotal"), QStringLiteral("ENTREGA\t10\tEntrega"),
                           QStringLiteral("COMPLEMENT\t20\tComplemento"), QStringLiteral("Id_item\t8\tItem")});
    grdItens->setDataSource(&dtsPedvendait);
    // The stretch factor gives the grid the height left over by the order's boxes and the memo.
    v->addWidget(grdItens, 1);
}

// Takes over the requester and moves it into the new form, so the caller's pointer is empty
// afterwards. The main window is passed as the form's owner.
void AbrirConsultaCliente(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsultaCliente(ui::mainWindow(), std::move(solicitante)));
}
