/*
 * Builds the ICMS apuração editor: a header with its previous credit balance and, in tabs, the
 * adjustments, declared values, obligations and card operations. The details follow the header's
 * data source, except documents and processes, which follow the current adjustment and so change
 * with it. The constructor creates queries, grids and edit controls, registers the grids with the
 * base editor, and calls Concluir once everything exists. From then on dataset events drive the
 * rest: a header scroll picks the card grid, posts reduce list entries to their codes, and
 * deleting an adjustment takes its documents and processes along. Ajustar refreshes the footers,
 * which are summed in whole cents.
 */
#include "fiscal/apuracao/EdicaoApuracaoICMSEFD.h"

#include "fiscal/apuracao/ControlesDaApuracao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace fiscal {

// Pairs of code and description, in the order the list shows them. A code must not contain a
// hyphen: the constructor joins the pair as "55-Nota Fiscal Eletrônica", and the post of a
// document row cuts that text at its first hyphen.
const std::vector<std::pair<QString, QString>> &ModelosDeDocumentoDoAjuste()
{
    static const std::vector<std::pair<QString, QString>> modelos = {
        {"00", "Documento não fiscal"},
        {"01", "Nota Fiscal"},
        {"1B", "Nota Fiscal Avulsa"},
        {"02", "Nota Fiscal de Venda a Consumidor"},
        {"2D", "Cupom Fiscal ECF"},
        {"2E", "Cupom Fiscal Bilhete de Passagem"},
        {"04", "Nota Fiscal de Produtor"},
        {"06", "Nota Fiscal/Conta de Energia Elétrica"},
        {"07", "Nota Fiscal de Serviço de Transporte"},
        {"08", "Conhecimento de Transporte Rodoviário de Cargas"},
        {"8B", "Conhecimento de Transporte de Cargas Avulso"},
        {"09", "Conhecimento de Transporte Aquaviário de Cargas"},
        {"10", "Conhecimento Aéreo"},
        {"11", "Conhecimento de Transporte Ferroviário de Cargas"},
        {"13", "Bilhete de Passagem Rodoviário"},
        {"14", "Bilhete de Passagem Aquaviário"},
        {"15", "Bilhete de Passagem e Nota de Bagagem"},
        {"16", "Bilhete de Passagem Ferroviário"},
        {"17", "Despacho de Transporte"},
        {"18", "Resumo Movimento Diário"},
        {"20", "Ordem de Coleta de Cargas"},
        {"21", "Nota Fiscal de Serviço de Comunicação"},
        {"22", "Nota Fiscal de Serviço de Telecomunicações"},
        {"23", "GNRE"},
        {"24", "Autorização de Carregamento e Transporte"},
        {"25", "Manifesto de Carga"},
        {"26", "Conhecimento de Transporte Multimodal de Cargas"},
        {"27", "Nota Fiscal de Serviço de Transporte Ferroviário"},
        {"28", "Nota Fiscal/Conta de Fornecimento de Gás Canalizado"},
        {"29", "Nota Fiscal/Conta de Fornecimento D'água Canalizada"},
        {"55", "Nota Fiscal Eletrônica"},
        {"57", "Conhecimento de Transporte Eletrônico - CT-e"},
    };
    return modelos;
}

// Each entry has to begin with its three-character code, because both the list and the post of an
// obligation row take the first three characters as the value to store. The DIFAL editor offers
// this same list, so a change here shows in both windows.
const QStringList &ObrigacoesDoICMS()
{
    static const QStringList obrigacoes = {
        QStringLiteral("000-ICMS a recolher"),
        QStringLiteral("003-Antecipação do diferencial de alíquotas do ICMS"),
        QStringLiteral("004-Antecipação do ICMS da importação"),
        QStringLiteral("005-Antecipação tributária"),
        QStringLiteral("006-ICMS resultante da alíquota adicional dos itens incluídos no Fundo de Combate à Pobreza"),
        QStringLiteral("090-Outras obrigações do ICMS"),
    };
    return obrigacoes;
}

// Tells which card grid suits a period by its first day. The limit itself counts as inside, so a
// period starting on that very day gets the grid with the intermediary; a null or invalid date
// gets the grid without it.
bool UsaGradeComIntermediario(const QVariant &inicio)
{
    if (inicio.isNull())
        return false;
    const QDate data = inicio.toDate();
    return data.isValid() && data >= InicioDasOperacoesComIntermediario();
}

// Each value is rounded to cents before it is added, so binary fractions do not pile up: 0.10 and
// 0.20 become 10 and 20, and the sum is exactly 30. Null cells are skipped, and an empty grid
// gives 0.
qint64 SomaEmCentavos(const QAbstractItemModel &linhas, int coluna)
{
    // read from the grid's rows: moving the dataset would post the row being typed
    qint64 soma = 0;
    for (int r = 0; r < linhas.rowCount(); ++r) {
        // FieldValueRole asks for the field's value, not the text shown in the cell, which could
        // not be relied on to convert back to a number.
        const QVariant v = linhas.data(linhas.index(r, coluna), ui::DatasetModel::FieldValueRole);
        if (!v.isNull())
            soma += std::llround(v.toDouble() * 100.0);
    }
    return soma;
}

// Writes cents with a dot between thousands and a comma before the cents: 123456789 gives
// "1.234.567,89" and 0 gives "0,00".
QString TextoDosCentavos(qint64 centavos)
{
    // The sign is set aside first, because the division would lose it for small amounts: -5 / 100
    // is 0, yet the text has to be "-0,05".
    const bool negativo = centavos < 0;
    const quint64 v = negativo ? quint64(-centavos) : quint64(centavos);
    QString inteiro = QString::number(v / 100);
    // Dots go in from the right, so the positions still to come are not shifted: "1234567" has one
    // inserted at 4 and then at 1. Stopping at 0 keeps "123" from becoming ".123".
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    // The cents are padded to two digits; without that, 1205 would read "12,5" instead of "12,05".
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + u',' + QStringLiteral("%1").arg(v % 100, 2, 10, QChar(u'0'));
}

}

namespace {

const TDescricaoApuracaoEFD &DescricaoICMS()
{
    // Static because the function returns a reference to it. ColunaDoEstado is left empty here, so
    // the apuração is one per branch and period, whatever the state.
    static const TDescricaoApuracaoEFD d{QStringLiteral("EdicaoApuracaoICMSEFD"),
                                         QStringLiteral("Apuração do ICMS - EFD - Registros E100/E110"),
                                         QStringLiteral("ApuraçãoICMSEFD"),
                                         QStringLiteral("NumApuração"),
                                         QStringLiteral("PrxNumApuracaoICMSEFD"),
                                         QStringLiteral("NUMAPURACAO")};
    return d;
}


}

// The order of the steps matters: queries get their SQL and master before a grid shows them, edit
// controls exist before setControlType names them, and grids are registered before Concluir runs.
TEdicaoApuracaoICMSEFD::TEdicaoApuracaoICMSEFD(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoEFD(DescricaoICMS(), dono, modo, std::move(solicitante))
{
    // Bound to the header's own data source, so the balance is edited and saved as part of the
    // header row.
    edtSaldoCredorAnterior = new TDBEdicao(this, QStringLiteral("edtSaldoCredorAnterior"), &dtsTabelaEdicao, QStringLiteral("SaldoCredorAnterior"));
    auto *rotuloSaldo = new QLabel(QStringLiteral("Saldo credor anterior"), this);
    rotuloSaldo->setBuddy(edtSaldoCredorAnterior);
    LinhaDoCabecalho()->addWidget(rotuloSaldo);
    LinhaDoCabecalho()->addWidget(edtSaldoCredorAnterior);

    // The parameter has the same name as the header's key column, which is how the master source
    // can supply its value when another header is shown.
    qryApuracaoIT.setSql(QStringList{QStringLiteral("select * from [ApuraçãoICMSEFDIT]"), QStringLiteral("where [NumApuração]=:NumApuração"),
                                     QStringLiteral("order by CodAjuste")});
    qryApuracaoIT.setMasterSource(&dtsTabelaEdicao);
    // Second level: the master is the adjustments' data source, not the header's. The query
    // therefore holds the documents of one adjustment at a time, which is why the whole-apuração
    // delete and the scroll check below need code of their own.
    qryApuracaoITDocs.setSql(QStringList{QStringLiteral("select * from [ApuraçãoICMSEFDDocs]"),
                                         QStringLiteral("where [NumApuraçãoIT]=:NumApuraçãoIT")});
    qryApuracaoITDocs.setMasterSource(&dtsApuracaoIT);
    qryApuracaoITProcs.setSql(QStringList{QStringLiteral("select * from [ApuraçãoICMSEFDProcs]"),
                                          QStringLiteral("where [NumApuraçãoIT]=:NumApuraçãoIT")});
    qryApuracaoITProcs.setMasterSource(&dtsApuracaoIT);
    qryApuracaoValDec.setSql(QStringList{QStringLiteral("select * from [ApuraçãoICMSEFDITValDec]"),
                                         QStringLiteral("where [NumApuração]=:NumApuração"), QStringLiteral("order by CodInfoAdicional")});
    qryApuracaoValDec.setMasterSource(&dtsTabelaEdicao);
    qryApuracaoOpProp.setSql(QStringList{QStringLiteral("select * from [ApuraçãoICMSEFDITOpProp]"),
                                         QStringLiteral("where [NumApuração]=:NumApuração"), QStringLiteral("order by CodOR")});
    qryApuracaoOpProp.setMasterSource(&dtsTabelaEdicao);
    qryApuracao1600.setSql(QStringList{QStringLiteral("select * from [ApuraçãoICMSEFD1600]"),
                                       QStringLiteral("where [NumApuração]=:NumApuração"), QStringLiteral("order by Cadastro")});
    qryApuracao1600.setMasterSource(&dtsTabelaEdicao);

    // Without ModuloDados the two name queries have no connection and are not opened further down,
    // but the window is still built. Registers and products come from different connections, so
    // the details find names by code instead of joining the tables in their SQL.
    if (ModuloDados) {
        qryNomesDosCadastros.setConnection(&ModuloDados->Geral);
        qryNomesDosProdutos.setConnection(&ModuloDados->Empresa);
    }
    for (db::Dataset *d : {&qryNomesDosCadastros, &qryNomesDosProdutos})
        d->setLockType(db::LockType::ReadOnly);
    qryNomesDosCadastros.setSql(QStringLiteral("select NOMECAD, NUMCAD, Telefone, CGCCPF from CADASTRO order by NOMECAD"));
    qryNomesDosProdutos.setSql(QStringLiteral("select Ident, Codref, NUMREF, Unidade from REF order by Ident"));
    // These fields are filled by looking up the code in a name query: NumEmitente is searched in
    // NUMCAD and NOMECAD is shown. They are not columns of the detail tables.
    fiscal::NomeDoCodigoDaApuracao(qryApuracaoITDocs, "NomeDoEmitente", 50, "NumEmitente", qryNomesDosCadastros, "NUMCAD", "NOMECAD");
    fiscal::NomeDoCodigoDaApuracao(qryApuracaoITDocs, "IdentificacaoDoProduto", 50, "ItemNumref", qryNomesDosProdutos, "NUMREF", "Ident");
    fiscal::NomeDoCodigoDaApuracao(qryApuracao1600, "NomeDaOperadora", 100, "Cadastro", qryNomesDosCadastros, "NUMCAD", "NOMECAD");
    fiscal::NomeDoCodigoDaApuracao(qryApuracao1600, "NomeDoIntermediario", 100, "Intermediario", qryNomesDosCadastros, "NUMCAD", "NOMECAD");

    pgcApuracao = new QTabWidget(this);
    pgcApuracao->setObjectName(QStringLiteral("pgcApuracao"));
    auto *ajustes = new QWidget(pgcApuracao);
    auto *la = new QVBoxLayout(ajustes);
    // Each column is given as field, width and title, separated by tabs. The order counts:
    // AtualizarTotais finds the value columns of this grid, grdValDec and grdOpProp by position.
    grdApuracaoIT = fiscal::GradeDaApuracao(ajustes, "grdApuracaoIT", dtsApuracaoIT,
                          {QStringLiteral("CodAjuste\t10\tCódigo"), QStringLiteral("ComplementoAjuste\t50\tDescrição Complementar"),
                           QStringLiteral("ValorAjuste\t14\tValor")});
    grdDocs = fiscal::GradeDaApuracao(ajustes, "grdDocs", dtsApuracaoITDocs,
                    {QStringLiteral("ValorAjuste\t12\tValor"), QStringLiteral("NumEmitente\t8\tEmitente"), QStringLiteral("NomeDoEmitente\t30\tNome\tT"),
                     QStringLiteral("CodDocFiscal\t4\tCód. Fiscal"), QStringLiteral("Número\t9\tNúmero"), QStringLiteral("Série\t4\tSérie"),
                     QStringLiteral("Subsérie\t4\tSubsérie"), QStringLiteral("Emissão\t10\tEmissão"), QStringLiteral("ItemNumref\t8\tProduto"),
                     QStringLiteral("IdentificacaoDoProduto\t30\tIdentificação\tT"), QStringLiteral("CHV_DOCe\t44\tChave")});
    grdProcs = fiscal::GradeDaApuracao(ajustes, "grdProcs", dtsApuracaoITProcs,
                     {QStringLiteral("NúmeroDA\t15\tNº Doc. Arrecadação"), QStringLiteral("NúmeroProc\t15\tNº Processo"),
                      QStringLiteral("Origem\t6\tOrigem"), QStringLiteral("DescriçãoProcesso\t40\tDescrição do Processo"),
                      QStringLiteral("DescriçãoComplementar\t40\tDescrição Complementar")});
    la->addWidget(fiscal::SecaoDaApuracao(ajustes, QStringLiteral("Ajustes - Registro E111"), grdApuracaoIT));
    la->addWidget(fiscal::SecaoDaApuracao(ajustes, QStringLiteral("Ajustes - Documentos Fiscais - Registro E113"), grdDocs));
    la->addWidget(fiscal::SecaoDaApuracao(ajustes, QStringLiteral("Ajustes - Processos e/ou Documentos de Arrecadação - Reg E112"), grdProcs));
    pgcApuracao->addTab(ajustes, QStringLiteral("Ajustes"));

    auto *valores = new QWidget(pgcApuracao);
    auto *lv = new QVBoxLayout(valores);
    grdValDec = fiscal::GradeDaApuracao(valores, "grdValDec", dtsApuracaoValDec,
                      {QStringLiteral("CodInfoAdicional\t10\tCódigo da Informação"),
                       QStringLiteral("DescriçãoComplementar\t50\tDescrição Complementar"), QStringLiteral("Valor\t14\tValor")});
    lv->addWidget(fiscal::SecaoDaApuracao(valores, QStringLiteral("Valores Declaratórios - Registro E115"), grdValDec));
    pgcApuracao->addTab(valores, QStringLiteral("Valores declaratórios"));

    auto *guias = new QWidget(pgcApuracao);
    auto *lg = new QVBoxLayout(guias);
    grdOpProp = fiscal::GradeDaApuracao(guias, "grdOpProp", dtsApuracaoOpProp,
                      {QStringLiteral("CodOR\t6\tCódigo da Obrigação"), QStringLiteral("ValorOR\t12\tValor"),
                       QStringLiteral("VencimentoOR\t10\tVencimento"), QStringLiteral("CodReceita\t12\tCódigo da Receita"),
                       QStringLiteral("MêsReferência\t8\tMês Referência (MMAAAA)"), QStringLiteral("NúmeroProc\t15\tNº Processo"),
                       QStringLiteral("Origem\t6\tOrigem"), QStringLiteral("DescriçãoProcesso\t30\tDescrição do Processo"),
                       QStringLiteral("DescriçãoComplementar\t30\tDescrição Complementar")});
    lg->addWidget(fiscal::SecaoDaApuracao(guias, QStringLiteral("Operações Próprias - Registro E116"), grdOpProp));
    pgcApuracao->addTab(guias, QStringLiteral("Guias"));

    auto *cartoes = new QWidget(pgcApuracao);
    auto *lc = new QVBoxLayout(cartoes);
    // Two grids stand over the same dataset, with different columns. EscolherGradeDeCartoes shows
    // one of them according to the period's start.
    grdApuracao1600 = fiscal::GradeDaApuracao(cartoes, "grdApuracao1600", dtsApuracao1600,
                            {QStringLiteral("Cadastro\t8\tOperadora"), QStringLiteral("NomeDaOperadora\t30\tNome\tT"),
                             QStringLiteral("Tot_Credito\t14\tTot_Credito"),
                             QStringLiteral("Tot_Debito\t14\tTot_Debito")});
    grdApuracao1601 = fiscal::GradeDaApuracao(cartoes, "grdApuracao1601", dtsApuracao1600,
                            {QStringLiteral("Cadastro\t8\tOperadora"), QStringLiteral("NomeDaOperadora\t30\tNome\tT"),
                             QStringLiteral("Intermediario\t8\tIntermediario"), QStringLiteral("NomeDoIntermediario\t30\tNome do Intermediário\tT"),
                             QStringLiteral("Tot_VS\t14\tValor vendas"), QStringLiteral("Tot_ISS\t14\tValor do ISS"),
                             QStringLiteral("Tot_Outros\t14\tValor Outros")});
    auto *caixaCartoes = new QGroupBox(QStringLiteral("Operações com cartão de crédito e débito - Registro 1600"), cartoes);
    auto *lcc = new QVBoxLayout(caixaCartoes);
    lcc->addWidget(grdApuracao1600);
    lcc->addWidget(grdApuracao1601);
    lc->addWidget(caixaCartoes);
    pgcApuracao->addTab(cartoes, QStringLiteral("Operações com cartão"));
    AreaCliente()->addWidget(pgcApuracao, 1);

    // These are the grids AtualizarTotais writes sums for; a grid added there needs its footer
    // turned on here.
    for (TGradeEdicao *g : {grdApuracaoIT, grdValDec, grdOpProp})
        g->setShowFooter(true);

    // A list item holds the text shown, a tab and the value to store, as in "55-Nota Fiscal
    // Eletrônica", tab, "55", or "000-ICMS a recolher", tab, "000".
    QStringList modelos, obrigacoes;
    for (const auto &[codigo, descricao] : fiscal::ModelosDeDocumentoDoAjuste())
        modelos << codigo + u'-' + descricao + u'\t' + codigo;
    for (const QString &o : fiscal::ObrigacoesDoICMS())
        obrigacoes << o + u'\t' + o.left(3);
    cbxCodDocFiscal = fiscal::ListaDaApuracao(ajustes, "cbxCodDocFiscal", dtsApuracaoITDocs, "CodDocFiscal", modelos);
    cbxOrigemProc = fiscal::ListaDaApuracao(ajustes, "cbxOrigemProc", dtsApuracaoITProcs, "Origem", fiscal::ItensDoDicionarioDaApuracao("Origem", "ApuraçãoICMSEFDProcs"));
    cbxCodOR = fiscal::ListaDaApuracao(guias, "cbxCodOR", dtsApuracaoOpProp, "CodOR", obrigacoes);
    cbxOrigemOR = fiscal::ListaDaApuracao(guias, "cbxOrigemOR", dtsApuracaoOpProp, "Origem", fiscal::ItensDoDicionarioDaApuracao("Origem", "ApuraçãoICMSEFDITOpProp"));
    const auto pesquisa = fiscal::PesquisaDaApuracao;
    const QStringList &cadastros = fiscal::ColunasDosCadastrosDaApuracao();
    edtEmitente = pesquisa(ajustes, "edtEmitente", dtsApuracaoITDocs, "NumEmitente", qryNomesDosCadastros, "NUMCAD", cadastros);
    edtProduto = pesquisa(ajustes, "edtProduto", dtsApuracaoITDocs, "ItemNumref", qryNomesDosProdutos, "NUMREF", fiscal::ColunasDosProdutosDaApuracao());
    edtOperadora = pesquisa(cartoes, "edtOperadora", dtsApuracao1600, "Cadastro", qryNomesDosCadastros, "NUMCAD", cadastros);
    edtIntermediario = pesquisa(cartoes, "edtIntermediario", dtsApuracao1600, "Intermediario", qryNomesDosCadastros, "NUMCAD", cadastros);
    // The third part of each entry is the object name given to the edit control when it was
    // created above, so renaming a control means changing it here too.
    grdDocs->setControlType({QStringLiteral("CodDocFiscal;CustomEdit;cbxCodDocFiscal;F"), QStringLiteral("NumEmitente;CustomEdit;edtEmitente;F"),
                             QStringLiteral("ItemNumref;CustomEdit;edtProduto;F")});
    grdApuracao1600->setControlType({QStringLiteral("Cadastro;CustomEdit;edtOperadora;F")});
    grdApuracao1601->setControlType({QStringLiteral("Cadastro;CustomEdit;edtOperadora;F"), QStringLiteral("Intermediario;CustomEdit;edtIntermediario;F")});
    grdProcs->setControlType({QStringLiteral("Origem;CustomEdit;cbxOrigemProc;F")});
    grdOpProp->setControlType({QStringLiteral("CodOR;CustomEdit;cbxCodOR;F"), QStringLiteral("Origem;CustomEdit;cbxOrigemOR;F")});

    RegistrarGrade(grdApuracaoIT, qryApuracaoIT, {QStringLiteral("CodAjuste")});
    // A document row is told by its Número: one left without it is dropped at the save even if
    // other cells are filled. The last two arguments tie the grid to the current adjustment
    // through NumApuraçãoIT.
    RegistrarGrade(grdDocs, qryApuracaoITDocs, {QStringLiteral("Número")}, &qryApuracaoIT, QStringLiteral("NumApuraçãoIT"));
    // a process row stands by either number
    RegistrarGrade(grdProcs, qryApuracaoITProcs, {QStringLiteral("NúmeroDA"), QStringLiteral("NúmeroProc")}, &qryApuracaoIT,
                   QStringLiteral("NumApuraçãoIT"));
    RegistrarGrade(grdValDec, qryApuracaoValDec, {QStringLiteral("CodInfoAdicional")});
    RegistrarGrade(grdOpProp, qryApuracaoOpProp, {QStringLiteral("CodOR")});
    // Just one of the two card grids is registered, since both edit the rows of qryApuracao1600.
    // Ajustar copies its enabled state to the other.
    RegistrarGrade(grdApuracao1600, qryApuracao1600, {QStringLiteral("Cadastro")});
    AdicionarComponente(dtsApuracao1600);
    // Runs before the row is posted, so "090-Outras obrigações do ICMS" is stored as "090". A bare
    // "090" passes unchanged and a null stays null.
    qryApuracaoOpProp.beforePost.set([](db::Dataset &d) {
        // an entry chosen whole keeps its code
        db::Field &codigo = d.fieldByName(QStringLiteral("CodOR"));
        if (!codigo.value().isNull())
            codigo.setValue(codigo.asString().trimmed().left(3));
    });
    // Cuts at the first hyphen, so later ones in the description do no harm: "57-Conhecimento de
    // Transporte Eletrônico - CT-e" becomes "57".
    qryApuracaoITDocs.beforePost.set([](db::Dataset &d) {
        db::Field &modelo = d.fieldByName(QStringLiteral("CodDocFiscal"));
        if (!modelo.value().isNull())
            modelo.setValue(modelo.asString().trimmed().section(u'-', 0, 0).trimmed());
    });
    // The card grid depends on the header's DataInicial, so it is chosen again whenever another
    // header becomes current.
    TabelaEdicao.afterScroll.set([this](db::Dataset &) { EscolherGradeDeCartoes(); });
    qryApuracaoIT.beforeDelete.set([this](db::Dataset &d) { ExcluirAjuste(d); });
    // the save links the documents and processes held to the adjustment shown: they are saved
    // before another adjustment is shown
    qryApuracaoIT.beforeScroll.set([this](db::Dataset &) {
        // A row still being typed has not reached the pending updates yet, so the Insert and Edit
        // states are tested as well.
        const auto pendente = [](const db::Dataset &d) {
            return d.isActive() && (d.updatesPending() || d.state() == db::DatasetState::Insert || d.state() == db::DatasetState::Edit);
        };
        // The two flags let the editor's own moves through: the save and Ajustar walk the
        // adjustments themselves, and refusing them here would make both fail. A user's move is
        // stopped by the exception before the row changes.
        if (!Gravando && !Ajustando && (pendente(qryApuracaoITDocs) || pendente(qryApuracaoITProcs)))
            throw EErro(QStringLiteral("Grave a apuração antes de passar a outro ajuste: os documentos e processos deste ajuste "
                                       "ainda não foram gravados."));
    });

    TamanhoFixo(900, 600);
    if (ModuloDados) {
        qryNomesDosCadastros.open();
        qryNomesDosProdutos.open();
    }
    Concluir();
    // Chosen once here too, so that one card grid is hidden from the start even if no header
    // scroll has happened since the event was attached.
    EscolherGradeDeCartoes();
}

// With the header table closed, the field absent or the date null, the choice falls on
// grdApuracao1600. The two calls use opposite values, so the grids are never both shown or both
// hidden by this method.
void TEdicaoApuracaoICMSEFD::EscolherGradeDeCartoes()
{
    const db::Field *inicio = TabelaEdicao.isActive() ? TabelaEdicao.findField(QStringLiteral("DataInicial")) : nullptr;
    const bool com = inicio && fiscal::UsaGradeComIntermediario(inicio->value());
    grdApuracao1600->setVisible(!com);
    grdApuracao1601->setVisible(com);
}

void TEdicaoApuracaoICMSEFD::AtualizarTotais()
{
    // A grid that has no model yet keeps its footer as it is.
    const auto total = [](TGradeEdicao *g, int coluna) {
        if (g->model())
            g->setFooterText(coluna, fiscal::TextoDosCentavos(fiscal::SomaEmCentavos(*g->model(), coluna)));
    };
    // Positions count from 0 in the column lists of the constructor: ValorAjuste and Valor are
    // third there (2), ValorOR is second (1). Moving a column in those lists means changing the
    // number here.
    total(grdApuracaoIT, 2);
    total(grdValDec, 2);
    total(grdOpProp, 1);
}

void TEdicaoApuracaoICMSEFD::Ajustar()
{
    // A call that arrives while the totals are being refreshed ends here instead of starting them
    // over.
    if (Ajustando)
        return;
    // The base goes first, as it sets the enabled state of the registered grids, which is copied
    // to grdApuracao1601 below.
    TEdicaoApuracaoEFD::Ajustar();
    // The flag goes back to its former value on leaving the method, also when an exception passes
    // through; left on, it would block later calls and switch off the check on changing
    // adjustment.
    const QScopedValueRollback<bool> ajustando(Ajustando, true);
    // The grid pointers are tested because they have no grid behind them until the constructor
    // gets that far. grdApuracao1601 is created after grdApuracao1600, so its test covers both.
    if (grdApuracao1601)
        grdApuracao1601->setEnabled(grdApuracao1600->isEnabled());
    if (grdApuracaoIT)
        AtualizarTotais();
}

// Both statements find their rows through ApuraçãoICMSEFDIT, so they have to run while the
// adjustments are still there; afterwards the inner select would be empty and nothing would be
// deleted. The other details hang directly on the header and need no statement here.
QStringList TEdicaoApuracaoICMSEFD::ExclusoesDependentes() const
{
    // every adjustment's documents and processes, not only the current adjustment's
    return {QStringLiteral("delete from [ApuraçãoICMSEFDDocs] where [NumApuraçãoIT] in "
                           "(select [NumApuraçãoIT] from [ApuraçãoICMSEFDIT] where [NumApuração] = :CHAVE)"),
            QStringLiteral("delete from [ApuraçãoICMSEFDProcs] where [NumApuraçãoIT] in "
                           "(select [NumApuraçãoIT] from [ApuraçãoICMSEFDIT] where [NumApuração] = :CHAVE)")};
}

// Called before the dataset deletes an adjustment. It either returns, leaving the delete to the
// dataset, or removes the adjustment with its documents and processes in a transaction of its own
// and then cancels the dataset's delete by an exception.
void TEdicaoApuracaoICMSEFD::ExcluirAjuste(db::Dataset &ajustes)
{
    db::Connection *conexao = ajustes.connection();
    // inside "Excluir" the whole apuração goes in its transaction
    if (!conexao || conexao->inTransaction())
        return;
    const QVariant ajuste = ajustes.fieldByName(QStringLiteral("NumApuraçãoIT")).value();
    if (ajuste.isNull())
        return;  // never stored: nothing hangs on it
    // The adjustments are closed and reopened further on, which would lose unsaved changes in them
    // and in the rows under them, so the delete is refused while there are some.
    if (ajustes.updatesPending() || qryApuracaoITDocs.updatesPending() || qryApuracaoITProcs.updatesPending())
        throw EErro(QStringLiteral("Grave a apuração antes de excluir um ajuste."));
    TAmpulheta ampulheta;
    conexao->beginTransaction();
    try {
        // Documents and processes go before the adjustment they point to. The order also keeps the
        // delete valid should the database enforce that link.
        for (const char *tabela : {"ApuraçãoICMSEFDDocs", "ApuraçãoICMSEFDProcs", "ApuraçãoICMSEFDIT"}) {
            db::Dataset exclusao(QStringLiteral("qryExclusaoDoAjuste"));
            exclusao.setConnection(conexao);
            exclusao.setSql(QStringLiteral("delete from [%1] where [NumApuraçãoIT] = :AJUSTE").arg(QString::fromUtf8(tabela)));
            exclusao.paramByName(QStringLiteral("AJUSTE")).setValue(ajuste);
            exclusao.execSQL();
        }
        conexao->commit();
    } catch (...) {
        // A failure in one of the three deletes undoes those already done, and the error goes on
        // to the caller with the adjustments still shown as they were.
        conexao->rollback();
        throw;
    }
    // the rows are gone: the adjustments are read again instead of deleted a second time
    ajustes.close();
    ajustes.open();
    // Another adjustment may be current now, or none, so the footers and the enabled state of the
    // grids are worked out again.
    Ajustar();
    // Ends the dataset's pending delete. Returning normally would let it go on, and after the
    // reopening the current row is a different adjustment, which would then be deleted as well.
    throw EAbort();
}

namespace fiscal {

void AbrirEdicaoApuracaoICMSEFD()
{
    TAmpulheta ampulheta;
    // Mode 2 keeps "Excluir" available; the window belongs to the main window passed as its owner.
    MostrarForm(new TEdicaoApuracaoICMSEFD(ui::mainWindow(), 2));
}

}
