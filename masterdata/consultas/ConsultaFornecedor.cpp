/*
 * Builds the supplier lookup window: a grid of suppliers from tblBase, and below it a page control
 * with details of the current row. The detail datasets hang on dtsBase and take the supplier
 * through the parameter Fornecedor, so moving in the grid moves them. The constructor binds the
 * queries, builds the pages, connects the tab change, runs Inicializar and only then opens
 * Principal and applies the first tab. After that pgcComplementoChange decides which of the other
 * detail queries are opened or reread. The helpers shared with the customer lookup come from the
 * namespace consultas.
 */
#include "masterdata/consultas/ConsultaFornecedor.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "masterdata/consultas/Consultas_p.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace consultas;

namespace {

// The aliases are the field names the rest of the form relies on: montarPrincipal binds its boxes
// to them, and Fornecedor feeds the parameter of the detail queries. Renaming one here means
// renaming it there too. The inner join leaves out a supplier that has no row in CADASTRO, and
// "order by 1" sorts by Fornecedor.
const QString kGradeDeFornecedores = QStringLiteral(
    "select Fornec.FORNECEDOR as Fornecedor, Cadastro.NOMECAD as Nome, Fornec.SIGLAFOR as Identificação,\n"
    "Cadastro.CGCCPF as [CNPJ ou CPF], Cadastro.INSCEST as [Inscrição ou RG], Cadastro.[InscriçãoMunicipal] as [Inscrição municipal],\n"
    "Cadastro.ENDERECO as Endereço, Cadastro.NUMERO as Número, Cadastro.COMPLEMENTO as Complemento, Cadastro.BAIRRO as Bairro,\n"
    "Cadastro.CEP as CEP, Cadastro.CIDADE as Cidade, Cadastro.ESTADO as Estado, Cadastro.TELEFONE as Telefone, Cadastro.FAX as Fax,\n"
    "Cadastro.CELULAR as Celular, Cadastro.EMAIL as [Correio eletrônico], Cadastro.DATNASC as Nascimento,\n"
    "Fornec.SegmentodeMercado as [Segmento de mercado]\n"
    "from FORNEC Fornec inner join TabelasQVR..CADASTRO Cadastro on Fornec.FORNECEDOR = Cadastro.NUMCAD\n"
    "order by 1");

// One row that serves two tabs: the bank columns and FormaPagamento go to the payment boxes, the
// Qualif columns to the check boxes and the memo. The case turns the stored code into text, so '3'
// reads "3-DOC"; a null or a code outside 1 to 8 falls to the else and reads "0-Indefinido".
const QString kPrincipal = QStringLiteral(
    "select NOMAGENCIA, ENDAGENCIA, CONTABANCO, NUMAGENCIA, CODBANCO, CAMCOMP, TIPOCONTA,\n"
    "case FormaPagamento when '1' then '1-Título em cobrança' when '2' then '2-Crédito em conta corrente'\n"
    " when '3' then '3-DOC' when '4' then '4-Ordem de pagamento' when '5' then '5-Concessionária'\n"
    " when '6' then '6-Cheque pagamento' when '7' then '7-TED CIP' when '8' then '8-TED STR'\n"
    " else '0-Indefinido' end as FormaPagamento,\n"
    "QualifISO9001, [QualifNormaTécnica], [QualifVisitaTécnica], QualifTesteAmostra, [QualifIndicação],\n"
    "[QualifServiçoExecutado], [QualifDesempenhoHistórico], QualifExclusividadeMercado, [QualifObservação]\n"
    "from FORNEC where FORNECEDOR = :Fornecedor");

// The eight qualification flags with their captions.
const QList<QPair<QString, QString>> kQualificacoes = {
    {QStringLiteral("QualifISO9001"), QStringLiteral("Qualificado por ter sistema da qualidade ABNT NBR ISO 9001:2008")},
    {QStringLiteral("QualifNormaTécnica"),
     QStringLiteral("Qualificado por ter produto em conformidade com as Normas Técnicas")},
    {QStringLiteral("QualifVisitaTécnica"), QStringLiteral("Qualificado através de visita técnica")},
    {QStringLiteral("QualifTesteAmostra"),
     QStringLiteral("Qualificado através de teste em amostras e/ou material aplicado")},
    {QStringLiteral("QualifIndicação"), QStringLiteral("Qualificado por indicação")},
    {QStringLiteral("QualifServiçoExecutado"), QStringLiteral("Qualificado através de serviço executado")},
    {QStringLiteral("QualifDesempenhoHistórico"), QStringLiteral("Qualificado por desempenho histórico")},
    {QStringLiteral("QualifExclusividadeMercado"), QStringLiteral("Qualificado devido à exclusividade mercado")}};



}

// The order of the steps matters. Queries and data sources are bound before the pages are built on
// them, and the pages exist before Inicializar, which may hide grdGrupo. Ownership of solicitante
// passes to the base class.
TConsultaFornecedor::TConsultaFornecedor(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TConsultaTabela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaFornecedor"));
    setWindowTitle(QStringLiteral("Consulta de fornecedores"));
    resize(780, 560);
    tblBase.setSql(kGradeDeFornecedores);
    // Chained to the open, so the two columns are hidden again each time the grid query is
    // reopened. They stay in the query because the boxes of the first tab show them; findField
    // guards against a result without the column.
    tblBase.afterOpen.chain([](db::Dataset &d) {
        for (const QString &campo : {QStringLiteral("Celular"), QStringLiteral("Segmento de mercado")})
            if (db::Field *f = d.findField(campo))
                f->setVisible(false);
    });

    Ligar(Principal, kPrincipal, &dtsBase);
    // The view offers one row per supplier, keyed by Fornecedor, with the columns the tab names
    // and, as the customers' view, the count of delays Atrasos.
    Ligar(PosicaoFinanceira, QStringLiteral("select * from POSICAOFINANCEIRAFORNECEDOR where Fornecedor = :Fornecedor"),
          &dtsBase);
    Ligar(Contatos, QStringLiteral("select * from CONTATOS where Numcad = :Fornecedor order by Nome"), &dtsBase);
    // The groups' descriptions come with the product groups table; until then they are empty.
    const QString tipref = TabelaDisponivel(QStringLiteral("TIPREF"), {QStringLiteral("TIPREF"), QStringLiteral("DESCTIPO")});
    // Both statements return Grupo and Descrição, so grdGrupo needs no second set of columns. When
    // TIPREF is found only in the general database, tipref is "TabelasQVR..TIPREF" and the alias
    // Tipref keeps the rest of the join unchanged. The outer join keeps a group that has no
    // description, with Descrição null.
    Ligar(qryGrupo,
          tipref.isEmpty()
              ? QStringLiteral("select grupfor.TIPREF as Grupo, null as [Descrição] from grupfor\n"
                               "where grupfor.fornecedor = :Fornecedor order by 1")
              : QStringLiteral("select grupfor.TIPREF as Grupo, Tipref.DESCTIPO as [Descrição]\n"
                               "from grupfor left outer join %1 Tipref on grupfor.TIPREF = Tipref.TIPREF\n"
                               "where grupfor.fornecedor = :Fornecedor order by 1")
                    .arg(tipref),
          &dtsBase);
    dtsPrincipal.setDataset(&Principal);
    dtsPosicaoFinanceira.setDataset(&PosicaoFinanceira);
    dtsContatos.setDataset(&Contatos);
    dtsGrupo.setDataset(&qryGrupo);

    pgcComplemento = PaginasDeDetalhe(this, pnlInferior);
    tbsPrincipal = Pagina(pgcComplemento, QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"));
    tbsPosicaoFinanceira = Pagina(pgcComplemento, QStringLiteral("tbsPosicaoFinanceira"), QStringLiteral("Posição Financeira"));
    tbsDadosComplementares =
        Pagina(pgcComplemento, QStringLiteral("tbsDadosComplementares"), QStringLiteral("Dados Complementares"));
    tbsQualificacao = Pagina(pgcComplemento, QStringLiteral("tbsQualificacao"), QStringLiteral("Qualificação"));
    montarPrincipal();
    montarPosicaoFinanceira();
    montarDadosComplementares();
    montarQualificacao();
    // The financial position reads a view over the document tables; without it the tab
    // stays hidden.
    pgcComplemento->setTabVisible(pgcComplemento->indexOf(tbsPosicaoFinanceira),
                                  !TabelaDisponivel(QStringLiteral("POSICAOFINANCEIRAFORNECEDOR")).isEmpty());

    // Connected only after the pages were added: QTabWidget makes the first added page current and
    // signals it, which would otherwise run the handler while the form is half built.
    connect(pgcComplemento, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TConsultaFornecedor.pgcComplementoChange"), [this] { pgcComplementoChange(); }));
    // Called from the constructor, so this class's own version runs, even if a derived class
    // overrides it.
    Inicializar();
    {
        // The signal is held back so that choosing the first tab does not run the handler here; it
        // is called once below, after Principal is open.
        const QSignalBlocker b(pgcComplemento);
        pgcComplemento->setCurrentWidget(tbsPrincipal);
    }
    // The payment data and the flags follow the grid on every tab.
    Principal.open();
    // Called by hand because no signal has reached the handler so far.
    pgcComplementoChange();
}

// The member datasets and data sources are destroyed before QWidget deletes the child controls.
// The two grids are therefore detached from their sources first, and the detail datasets from
// dtsBase, so that none follows the grid's row while the form is being torn down.
TConsultaFornecedor::~TConsultaFornecedor()
{
    for (ui::DatasetGrid *g : {grdContatos, grdGrupo})
        g->setDataSource(nullptr);
    for (db::Dataset *d : {&qryGrupo, &Contatos, &PosicaoFinanceira, &Principal})
        d->setMasterSource(nullptr);
}

void TConsultaFornecedor::Inicializar()
{
    try {
        // The open serves as a test of whether the query can run. The rows it reads are not kept
        // for display, since the Dados Complementares tab closes and reopens the query when it is
        // entered.
        qryGrupo.open();
    } catch (const std::exception &) {
        // Any standard exception ends here, not only a missing table. The grid then stays hidden
        // as long as the form lives, and the tab change stops touching qryGrupo.
        grdGrupo->hide();
    }
    // Set before the base's initialisation, which works on the lookup's dataset.
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
}

// PosicaoFinanceira is closed only on returning to the first tab: going from it to Dados
// Complementares leaves it open. Qualificação has no branch because its controls read Principal,
// which the constructor opened, and the first tab's boxes read the grid's own row.
void TConsultaFornecedor::pgcComplementoChange()
{
    TAmpulheta ampulheta;
    QWidget *aba = pgcComplemento->currentWidget();
    if (aba == tbsPrincipal) {
        PosicaoFinanceira.close();
    } else if (aba == tbsPosicaoFinanceira) {
        PosicaoFinanceira.open();
    } else if (aba == tbsDadosComplementares) {
        // isHidden tells whether Inicializar hid the grid itself; isVisible would also be false
        // whenever the page or the window is not on screen.
        if (!grdGrupo->isHidden()) {
            qryGrupo.close();
            qryGrupo.open();
        }
        // Closed first so that each visit to the tab runs the query again instead of keeping the
        // rows of an earlier visit.
        Contatos.close();
        Contatos.open();
    }
}

// These boxes are bound to dtsBase, the grid's own row, and not to the dataset Principal, so they
// need no query of their own.
void TConsultaFornecedor::montarPrincipal()
{
    auto *grade = new QGridLayout(tbsPrincipal);
    // Four equal columns of which only the first two are filled; the empty ones keep the boxes
    // from stretching across the whole page.
    for (int c = 0; c < 4; ++c)
        grade->setColumnStretch(c, 1);
    auto *esquerda = new QFormLayout, *direita = new QFormLayout;
    const QList<QPair<QString, QString>> campos = {
        {QStringLiteral("Razão Social"), QStringLiteral("Nome")},
        {QStringLiteral("Sigla"), QStringLiteral("Identificação")},
        {QStringLiteral("CPF / CNPJ"), QStringLiteral("CNPJ ou CPF")},
        {QStringLiteral("Inscrição estadual / RG"), QStringLiteral("Inscrição ou RG")},
        {QStringLiteral("Data de Nascimento"), QStringLiteral("Nascimento")},
        {QStringLiteral("Inscrição municipal"), QStringLiteral("Inscrição municipal")},
        {QStringLiteral("Segmento de mercado"), QStringLiteral("Segmento de mercado")},
        {QStringLiteral("Endereço"), QStringLiteral("Endereço")},
        {QStringLiteral("Número"), QStringLiteral("Número")},
        {QStringLiteral("Complemento"), QStringLiteral("Complemento")},
        {QStringLiteral("Bairro"), QStringLiteral("Bairro")},
        {QStringLiteral("CEP"), QStringLiteral("CEP")},
        {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
        {QStringLiteral("Estado"), QStringLiteral("Estado")},
        {QStringLiteral("Telefone"), QStringLiteral("Telefone")},
        {QStringLiteral("Fax"), QStringLiteral("Fax")},
        {QStringLiteral("Celular"), QStringLiteral("Celular")},
        {QStringLiteral("Correio Eletrônico"), QStringLiteral("Correio eletrônico")}};
    int n = 0;
    for (const auto &[legenda, campo] : campos) {
        // n is tested before it is incremented in the next statement. The first seven entries, up
        // to Segmento de mercado, go left; Endereço meets n = 7, goes right and is named
        // edtGrade8.
        QFormLayout *f = n < 7 ? esquerda : direita;
        Caixa(tbsPrincipal, f, QStringLiteral("edtGrade%1").arg(++n), legenda, &dtsBase, campo);
    }
    grade->addLayout(esquerda, 0, 0);
    grade->addLayout(direita, 0, 1);
}

void TConsultaFornecedor::montarPosicaoFinanceira()
{
    // Caption, then the date or count column and the value column of the view. "Nº de Atrasos"
    // shows the view's count of delays, column Atrasos (as in the customers' view), not the
    // date of the greatest delay that "Maior Atraso" already shows.
    const QList<QStringList> linhas = {
        {QStringLiteral("Primeira Compra"), QStringLiteral("Primeira compra"), QStringLiteral("Valor Primeira compra")},
        {QStringLiteral("Última Compra"), QStringLiteral("Última compra"), QStringLiteral("Valor última compra")},
        {QStringLiteral("Maior Compra"), QStringLiteral("Data maior compra"), QStringLiteral("Maior compra")},
        {QStringLiteral("Maior Atraso"), QStringLiteral("Data maior atraso"), QStringLiteral("Maior atraso")},
        {QStringLiteral("Nº de Dias"), QStringLiteral("Dias do maior atraso"), QString()},
        {QStringLiteral("Compras a Vista"), QStringLiteral("Compras a vista"), QStringLiteral("Valor compras a vista")},
        {QStringLiteral("Compras a Prazo"), QStringLiteral("Compras a prazo"), QStringLiteral("Valor compras a prazo")},
        {QStringLiteral("Nº de Atrasos"), QStringLiteral("Atrasos"), QString()}};
    consultas::MontarPosicaoFinanceira(tbsPosicaoFinanceira, &dtsPosicaoFinanceira, linhas);
}

// The payment group reads Principal, while the two grids have datasets of their own that are
// reread on entering the tab.
void TConsultaFornecedor::montarDadosComplementares()
{
    auto *grade = new QGridLayout(tbsDadosComplementares);
    auto *pagamento = new QGroupBox(QStringLiteral("Dados para pagamento"), tbsDadosComplementares);
    pagamento->setObjectName(QStringLiteral("gbxPagamento"));
    auto *f = new QFormLayout(pagamento);
    const QList<QPair<QString, QString>> campos = {
        {QStringLiteral("Banco"), QStringLiteral("CODBANCO")},       {QStringLiteral("Agência"), QStringLiteral("NUMAGENCIA")},
        {QStringLiteral("Nome"), QStringLiteral("NOMAGENCIA")},      {QStringLiteral("Endereço"), QStringLiteral("ENDAGENCIA")},
        {QStringLiteral("Número da conta"), QStringLiteral("CONTABANCO")}, {QStringLiteral("Tipo de conta"), QStringLiteral("TIPOCONTA")},
        {QStringLiteral("Praça"), QStringLiteral("CAMCOMP")},        {QStringLiteral("Forma de pagamento"), QStringLiteral("FormaPagamento")}};
    // The object name is built from the column, so CODBANCO gives edtCODBANCO; a column listed
    // twice would give two boxes the same name.
    for (const auto &[legenda, campo] : campos)
        Caixa(pagamento, f, QStringLiteral("edt") + campo, legenda, &dtsPrincipal, campo);
    // Spans both rows of the left column, beside the contacts above and the groups below.
    grade->addWidget(pagamento, 0, 0, 2, 1);

    grdContatos = new ui::DatasetGrid(tbsDadosComplementares);
    grdContatos->setObjectName(QStringLiteral("grdContatos"));
    grdContatos->setUseDatasetFields(false);
    // Each entry is field, width and title separated by tabs: "Numcad\t8\tCadastro" shows the
    // field Numcad under the title Cadastro. The field names must match columns of CONTATOS.
    grdContatos->setSelected({QStringLiteral("Numcad\t8\tCadastro"), QStringLiteral("Nome\t25\tNome"),
                              QStringLiteral("Cargo\t15\tCargo"), QStringLiteral("Localização\t15\tLocalização"),
                              QStringLiteral("Setor\t15\tSetor"),
                              QStringLiteral("Telefone\t12\tTelefone"), QStringLiteral("Fax\t12\tFax"),
                              QStringLiteral("Celular\t12\tCelular"), QStringLiteral("Logradouro\t25\tLogradouro"),
                              QStringLiteral("Numero\t6\tNúmero"), QStringLiteral("Complemento\t15\tComplemento"),
                              QStringLiteral("Bairro\t15\tBairro"), QStringLiteral("Cidade\t15\tCidade"),
                              QStringLiteral("Estado\t3\tEstado"), QStringLiteral("CEP\t9\tCEP"),
                              QStringLiteral("Datnasc\t10\tDatnasc"), QStringLiteral("Email\t25\tEmail")});
    grdContatos->setDataSource(&dtsContatos);
    grade->addWidget(grdContatos, 0, 1);
    grdGrupo = new ui::DatasetGrid(tbsDadosComplementares);
    grdGrupo->setObjectName(QStringLiteral("grdGrupo"));
    grdGrupo->setUseDatasetFields(false);
    grdGrupo->setSelected({QStringLiteral("Grupo\t12\tGrupo"), QStringLiteral("Descrição\t30\tDescrição")});
    grdGrupo->setDataSource(&dtsGrupo);
    grade->addWidget(grdGrupo, 1, 1);
}

// A new flag needs its column in kPrincipal as well as its pair in kQualificacoes, since the boxes
// read dtsPrincipal.
void TConsultaFornecedor::montarQualificacao()
{
    auto *v = new QVBoxLayout(tbsQualificacao);
    int n = 0;
    // Here the pair is field first and caption second, the reverse of the campos lists in the
    // other pages.
    for (const auto &[campo, legenda] : kQualificacoes) {
        auto *c = new TDBCaixaMarcacao(legenda, tbsQualificacao);
        c->setObjectName(QStringLiteral("cbxQualificacao%1").arg(++n));
        c->Ligar(&dtsPrincipal, campo);
        c->DefinirReadOnly(true);
        v->addWidget(c);
    }
    v->addWidget(new QLabel(QStringLiteral("Observações"), tbsQualificacao));
    memQualifObservacao = Memo(tbsQualificacao, QStringLiteral("memQualifObservacao"), &dtsPrincipal, QStringLiteral("QualifObservação"));
    // The stretch of 1 gives the memo the height the check boxes leave over.
    v->addWidget(memQualifObservacao, 1);
}

// Takes over solicitante and hands it to the new form, so the caller's pointer is empty
// afterwards.
void AbrirConsultaFornecedor(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsultaFornecedor(ui::mainWindow(), std::move(solicitante)));
}
