/*
 * Edits one CPRB apuração: a header with its items, adjustments and processes in three grids. The
 * base class TEdicaoApuracaoEFD handles the record; this class adds the branch lookup, the tabs,
 * the footer and the rules for the values. Typing in an item recomputes that row, and saving puts
 * the sums of the rows into the header. Recalculation takes another path: CalcularApuracao writes
 * straight to the tables, after which the window has to load the record again. Both the button and
 * a save without items end in Calcular.
 */
#include "fiscal/cprb/EdicaoApuracaoCPRB.h"

#include "fiscal/apuracao/ControlesDaApuracao.h"
#include "fiscal/cprb/ApuracaoCPRB.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const TDescricaoApuracaoEFD &DescricaoDaCPRB()
{
    // The values are matched to the structure's members by position, so their order matters. The
    // procedure and its output parameter are the same ones NumeroDaApuracao uses. Being static,
    // the description outlives the windows that receive it by reference.
    static const TDescricaoApuracaoEFD d{QStringLiteral("EdicaoApuracaoCPRB"),
                                         QString::fromUtf8("Apuração da CPRB"),
                                         QStringLiteral("ApuracaoContribuicaoReceitaBruta"),
                                         QStringLiteral("id"),
                                         QStringLiteral("PrxNumApuracaoCPRB"),
                                         QStringLiteral("NUMAPURACAO"),
                                         {},
                                         QStringLiteral("idApuracao"),
                                         QStringLiteral("DataIni"),
                                         QStringLiteral("DataFim"),
                                         false};
    return d;
}

double Soma(db::Dataset &d, const char *coluna)
{
    double soma = 0;
    // A dataset that is not open counts as 0 instead of being walked.
    if (!d.isActive())
        return soma;
    // The walk moves the dataset's own cursor and does not put it back, so afterwards the current
    // row is no longer the one the operator had selected.
    for (d.first(); !d.eof(); d.next())
        soma += d.fieldByName(QString::fromLatin1(coluna)).asFloat();
    return soma;
}

}

namespace fiscal::cprb {

const QStringList &TiposDeAjuste()
{
    // Each entry is the label, a tab and then the code for the field. The code repeats the start
    // of the label, and changing the part after the tab would detach the rows already stored with
    // the old code.
    static const QStringList l{QStringLiteral("0 - Ajuste de redução\t0"), QStringLiteral("1 - Ajuste de acrescimo.\t1")};
    return l;
}

const QStringList &CodigosDeAjuste()
{
    // The codes are texts with a leading zero, "01" and not 1. As in the other lists, whatever
    // follows the tab is the code, so blanks before the tab belong only to the label.
    static const QStringList l{
        QString::fromUtf8("01 - Ajuste da CPRB: Adoção do Regime de Caixa\t01"),
        QString::fromUtf8("02 - Ajuste da CPRB: Diferimento de Valores a recolher no \t02"),
        QString::fromUtf8("03 - Adição de valores Diferidos em Período(s) Anterior(es)\t03"),
        QString::fromUtf8("04 - Exportações diretas\t04"),
        QString::fromUtf8("05 - Transporte internacional de cargas\t05"),
        QString::fromUtf8("06 - Vendas canceladas e os descontos incondicionais  concedidos\t06"),
        QString::fromUtf8("07 - IPI, se incluído na receita bruta\t07"),
        QString::fromUtf8("08 - ICMS, quando cobrado pelo vendedor dos bens ou prestador dos serviços na condição de substituto tributário \t08"),
        QString::fromUtf8("09 - Receita bruta reconhecida pela construção, recuperação, reforma, ampliação ou melhoramento da infraestrutura, "
                          "cuja contrapartida seja ativo intangível representativo de direito de exploração, no caso de contratos de "
                          "concessão de serviços públicos\t09"),
        QString::fromUtf8("10 - O valor do aporte de recursos realizado nos termos do art 6 §3 inciso III da Lei 11.079/2004 \t10"),
        QString::fromUtf8("11 - Demais ajustes oriundos da Legislação Tributária, estorno ou outras situações\t11")};
    return l;
}

const QStringList &IndicadoresDeProcesso()
{
    // Digits and letters are mixed here, so IND_PROC has to be handled as text.
    static const QStringList l{QString::fromUtf8("1 - Justiça Federal\t1"), QString::fromUtf8("3 - Secretaria da Receita Federal do Brasil\t3"),
                               QStringLiteral("9 - Outros\t9"), QStringLiteral("A - Judicial   \tA"), QStringLiteral("B - Administrativo\tB")};
    return l;
}

void AbrirEdicaoApuracaoCPRB()
{
    // Lasts until the function returns, which covers both the construction, where the branch query
    // is opened, and the showing of the window.
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoApuracaoCPRB(ui::mainWindow()));
}

}

// The order of the steps matters: the combos take their names before the grids refer to them, the
// queries get their SQL before the grids are registered with them, and Concluir comes after all of
// that. A new control or grid belongs before that call.
TEdicaoApuracaoCPRB::TEdicaoApuracaoCPRB(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoEFD(DescricaoDaCPRB(), dono, 2, std::move(solicitante))
{
    // the branch's name beside its code, chosen from the branches
    if (ModuloDados) {
        // Without ModuloDados the query stays closed, and the lookup has no branches to offer.
        qryFilial.setConnection(&ModuloDados->Empresa);
        qryFilial.setLockType(db::LockType::ReadOnly);
        qryFilial.setSql(QStringLiteral("select FILIAL, DESCFIL from FILIAL order by DESCFIL"));
        qryFilial.open();
    }
    cbxFilial = new TDBEdicaoPesquisa(this);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    cbxFilial->DefinirDataSource(&dtsTabelaEdicao);
    // Two different columns meet here: Filial is the field of the record being edited, while the
    // FILIAL given as LookupField below is the column searched in the branch query.
    cbxFilial->DefinirDataField(QStringLiteral("Filial"));
    cbxFilial->DefinirLookupTable(&qryFilial);
    cbxFilial->LookupField = QStringLiteral("FILIAL");
    // Each entry holds the column, its width and its title, separated by tabs. The name comes
    // first because the operator chooses by it.
    cbxFilial->Selected = {QStringLiteral("DESCFIL\t30\tDescrição"), QString::fromUtf8("FILIAL\t5\tCódigo")};
    cbxFilial->CanBeBlank = true;
    cbxFilial->MenuLookup = QStringLiteral("TabelaFilialConsulta");
    cbxFilial->setMinimumWidth(160);
    // The position is taken from edtFilial, so that field must already be in the header row, where
    // the base class put it.
    LinhaDoCabecalho()->insertWidget(LinhaDoCabecalho()->indexOf(edtFilial) + 1, cbxFilial);
    setTabOrder(edtFilial, cbxFilial);
    lnkRecalcular = new QPushButton(QString::fromUtf8("Recalcular apuração"), this);
    lnkRecalcular->setObjectName(QStringLiteral("lnkRecalcular"));
    lnkRecalcular->setFlat(true);
    LinhaDoCabecalho()->addWidget(lnkRecalcular);
    connect(lnkRecalcular, &QPushButton::clicked, this, [this] { Recalcular(); });

    // The three detail queries share the parameter :id, named after the header's key field. The
    // master source set below links them to the header record, so they show the rows of the
    // apuração on screen.
    qryItens.setSql(QStringList{QStringLiteral("select * from ApuracaoContribuicaoReceitaBrutaIt"), QStringLiteral("where idApuracao=:id"),
                                QStringLiteral("order by id")});
    qryAjustes.setSql(QStringList{QStringLiteral("select * from ApuracaoContribuicaoReceitaBrutaAjustes"), QStringLiteral("where idApuracao=:id"),
                                  QStringLiteral("order by CodAjuste")});
    qryProcessos.setSql(QStringList{QStringLiteral("select * from ApuracaoContribuicaoReceitaBrutaProc"), QStringLiteral("where idApuracao=:id"),
                                    QStringLiteral("order by id")});
    for (db::Dataset *d : {&qryItens, &qryAjustes, &qryProcessos})
        d->setMasterSource(&dtsTabelaEdicao);

    pgcApuracao = new QTabWidget(this);
    pgcApuracao->setObjectName(QStringLiteral("pgcApuracao"));
    auto *apuracao = new QWidget(pgcApuracao);
    auto *la = new QVBoxLayout(apuracao);
    // Columns are given as field, width and title, separated by tabs. The field names must exist
    // in the matching detail query.
    grdItens = fiscal::GradeDaApuracao(apuracao, "grdItens", dtsItens,
                                       {QStringLiteral("COD_ATIV_ECON\t10\tAtividade"), QStringLiteral("VL_REC_ATIV_ESTAB\t14\tValor da Receita"),
                                        QStringLiteral("VL_EXC\t14\tValor a Excluir"), QString::fromUtf8("VL_BC_CONT\t14\tBase de Cálculo"),
                                        QString::fromUtf8("ALIQ_CONT\t8\tAlíquota"), QStringLiteral("VL_CONT_APU\t14\tContribuição Apurada")});
    la->addWidget(grdItens);
    pgcApuracao->addTab(apuracao, QString::fromUtf8("Apuração"));

    auto *ajustes = new QWidget(pgcApuracao);
    auto *lj = new QVBoxLayout(ajustes);
    // Adjustments and processes stand one above the other on the second tab, which is why both
    // grids have the same parent.
    grdAjustes = fiscal::GradeDaApuracao(ajustes, "grdAjustes", dtsAjustes,
                                         {QStringLiteral("TPAJUSTE\t22\tTipo"), QString::fromUtf8("CODAJUSTE\t30\tCódigo"),
                                          QString::fromUtf8("DESCAJUSTE\t20\tDescrição"), QStringLiteral("VLRAJUSTE\t14\tValor"),
                                          QStringLiteral("DTAJUSTE\t6\tData")});
    grdProcessos = fiscal::GradeDaApuracao(ajustes, "grdProcessos", dtsProcessos,
                                           {QStringLiteral("NUM_PROC\t20\tProcesso"), QStringLiteral("IND_PROC\t30\tIndicador"),
                                            QString::fromUtf8("CODSUSP\t14\tCódigo de suspensão"), QString::fromUtf8("VLRCPRBSUSP\t14\tValor da Suspensão")});
    lj->addWidget(fiscal::SecaoDaApuracao(ajustes, QStringLiteral("Ajustes"), grdAjustes));
    lj->addWidget(fiscal::SecaoDaApuracao(ajustes, QStringLiteral("Processos"), grdProcessos));
    pgcApuracao->addTab(ajustes, QStringLiteral("Ajustes"));
    // The stretch of 1 gives spare height to the tabs, and the footer added later keeps its own.
    AreaCliente()->addWidget(pgcApuracao, 1);

    // These lists are editors for grid columns. Each is bound to the same data source and field as
    // its column, so a choice lands in the current row.
    cbxTipoAjuste = fiscal::ListaDaApuracao(ajustes, "cbxTipoAjuste", dtsAjustes, "TPAJUSTE", fiscal::cprb::TiposDeAjuste());
    cbxCodigoAjuste = fiscal::ListaDaApuracao(ajustes, "cbxCodigoAjuste", dtsAjustes, "CODAJUSTE", fiscal::cprb::CodigosDeAjuste());
    cbxIndicador = fiscal::ListaDaApuracao(ajustes, "cbxIndicador", dtsProcessos, "IND_PROC", fiscal::cprb::IndicadoresDeProcesso());
    // Each entry ties a column to its editor by the editor's object name. The third part must
    // therefore repeat the name given to ListaDaApuracao above, or the column loses its list.
    grdAjustes->setControlType({QStringLiteral("TPAJUSTE;CustomEdit;cbxTipoAjuste;F"), QStringLiteral("CODAJUSTE;CustomEdit;cbxCodigoAjuste;F")});
    grdProcessos->setControlType({QStringLiteral("IND_PROC;CustomEdit;cbxIndicador;F")});

    auto *rodape = new QGridLayout;
    // Shows a stored total of the header. Its value comes from AntesDeGravarRegistro at a save and
    // from CalcularApuracao at a recalculation, so between the two it may lag behind the rows in
    // the grid.
    edtReceitaTotal = new TDBEdicao(this, QStringLiteral("edtReceitaTotal"), &dtsTabelaEdicao, QStringLiteral("VL_REC_TOT_EST"));
    edtSuspensa = new TDBEdicao(this, QStringLiteral("edtSuspensa"), &dtsTabelaEdicao, QStringLiteral("VLRSUSPCPRB"));
    // the sums of the items and of the processes, made at the save
    for (TDBEdicao *e : {edtReceitaTotal, edtSuspensa})
        e->setEnabled(false);
    const auto rotulo = [this](const QString &texto, QWidget *alvo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(alvo);
        return l;
    };
    rodape->addWidget(rotulo(QString::fromUtf8("Valor da receita bruta total to período:"), edtReceitaTotal), 0, 0);
    rodape->addWidget(edtReceitaTotal, 0, 1);
    rodape->addWidget(rotulo(QString::fromUtf8("Contribuição Previdenciária com exigibilidade suspensa:"), edtSuspensa), 1, 0);
    rodape->addWidget(edtSuspensa, 1, 1);
    memInfoComplementar = new TDBMemo(this);
    memInfoComplementar->setObjectName(QStringLiteral("memInfoComplementar"));
    memInfoComplementar->DefinirDataSource(&dtsTabelaEdicao);
    memInfoComplementar->DefinirDataField(QStringLiteral("INFO_COMPL"));
    memInfoComplementar->setMaximumHeight(60);
    rodape->addWidget(rotulo(QString::fromUtf8("Informação complementar do registro"), memInfoComplementar), 2, 0, 1, 2);
    rodape->addWidget(memInfoComplementar, 3, 0, 1, 2);
    AreaCliente()->addLayout(rodape);

    RegistrarGrade(grdItens, qryItens, {QStringLiteral("COD_ATIV_ECON"), QStringLiteral("VL_REC_ATIV_ESTAB"), QStringLiteral("ALIQ_CONT")});
    RegistrarGrade(grdAjustes, qryAjustes, {QStringLiteral("CODAJUSTE")});
    RegistrarGrade(grdProcessos, qryProcessos, {QStringLiteral("NUM_PROC")});
    // the revenue or the excluded value typed makes the base and the contribution again; the rate alone does not
    qryItens.afterOpen.chain([](db::Dataset &d) {
        // The handlers are attached after the query opens, when its fields can be found. A column
        // that is missing is simply passed over.
        for (const char *coluna : {"VL_REC_ATIV_ESTAB", "VL_EXC"})
            if (db::Field *f = d.findField(QString::fromLatin1(coluna)))
                f->onChange.set([&d](db::Field &) {
                    // A revenue of 1000 with 250 typed as excluded and a rate of 2 gives a base of
                    // 750 and a contribution of 15.
                    fiscal::cprb::TItemCPRB item;
                    item.Receita = d.fieldByName(QStringLiteral("VL_REC_ATIV_ESTAB")).asFloat();
                    item.Excluido = d.fieldByName(QStringLiteral("VL_EXC")).asFloat();
                    item.Aliquota = d.fieldByName(QStringLiteral("ALIQ_CONT")).value();
                    item = fiscal::cprb::RecalcularItem(item);
                    // Neither of the two fields written here is among the watched ones, so these
                    // assignments do not start the handler again.
                    d.fieldByName(QStringLiteral("VL_BC_CONT")).setValue(item.Base);
                    d.fieldByName(QStringLiteral("VL_CONT_APU")).setValue(item.Contribuicao);
                });
    });

    resize(820, 520);
    Concluir();
    btnSalvarApuracao->setText(QString::fromUtf8("Salvar Apuração"));
    btnSalvarApuracao->setToolTip(QString());
}

void TEdicaoApuracaoCPRB::Ajustar()
{
    TEdicaoApuracaoEFD::Ajustar();
    // Leaves when the button has not been created yet or no record is open, since the state read
    // below would mean nothing then.
    if (!lnkRecalcular || !TabelaEdicao.isActive())
        return;
    const bool novo = TabelaEdicao.state() == db::DatasetState::Insert;
    // the items stay typable on a new apuração; the adjustments wait for its number
    grdItens->setEnabled(true);
    // Recalculating writes to the tables by id and then loads the record again. A new apuração has
    // no stored header to update yet, and pending edits would be lost in the reload, so both keep
    // the button disabled.
    lnkRecalcular->setEnabled(!novo && !RegistroModificado());
}

void TEdicaoApuracaoCPRB::AntesDeGravarRegistro()
{
    TEdicaoApuracaoEFD::AntesDeGravarRegistro();
    // the header's totals are those of the rows saved with it
    const double receita = Soma(qryItens, "VL_REC_ATIV_ESTAB");
    const double suspensa = Soma(qryProcessos, "VLRCPRBSUSP");
    // When only rows of the grids changed, the header is still in Browse, and a field can be set
    // only in an editing state. A header already in Insert or Edit stays as it is.
    if (TabelaEdicao.state() == db::DatasetState::Browse)
        TabelaEdicao.edit();
    TabelaEdicao.fieldByName(QStringLiteral("VL_REC_TOT_EST")).setValue(receita);
    TabelaEdicao.fieldByName(QStringLiteral("VLRSUSPCPRB")).setValue(suspensa);
}

void TEdicaoApuracaoCPRB::GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar)
{
    // Read before the base class saves, because a successful save takes the record out of Insert
    // and the answer would be lost.
    const bool novo = TabelaEdicao.state() == db::DatasetState::Insert;
    TEdicaoApuracaoEFD::GravarRegistro(mostrarErros, mensagem, chave, restaurar);
    // Goes on only after a successful save that left the item list open and empty; items typed by
    // the operator are kept as they are.
    if (!Gravou() || !qryItens.isActive() || !qryItens.isEmpty())
        return;
    // An apuração saved without items takes the period's revenue: at once when nothing typed
    // would go with it, else only when the operator confirms the recalculation, which removes
    // the adjustments and processes.
    const bool digitados = (qryAjustes.isActive() && !qryAjustes.isEmpty()) || (qryProcessos.isActive() && !qryProcessos.isEmpty());
    // The conditions are tried from left to right, so the question appears only for an existing
    // apuração that has adjustments or processes. An answer other than yes leaves the apuração
    // saved without items.
    if (novo || !digitados || Perguntar(fiscal::cprb::PerguntaDoRecalculo(), pbSimNao | pbSegundoBotaoPadrao) == rpSim)
        Calcular();
}

void TEdicaoApuracaoCPRB::Calcular()
{
    // Kept in a variable because the id is needed again after the calculation, to find the record
    // once more. The header must already be stored, since CalcularApuracao updates its row and
    // does not create it.
    const qint64 id = TabelaEdicao.fieldByName(QStringLiteral("id")).asLargeInt();
    try {
        // Declared inside the try so that the hourglass is gone before the catch shows its
        // message.
        TAmpulheta ampulheta;
        fiscal::cprb::CalcularApuracao(ModuloDados->Empresa, id, TabelaEdicao.fieldByName(QStringLiteral("Filial")).asString().trimmed(),
                                       TabelaEdicao.fieldByName(QStringLiteral("DataIni")).asDateTime().date(),
                                       TabelaEdicao.fieldByName(QStringLiteral("DataFim")).asDateTime().date());
    } catch (const std::exception &e) {
        // A period without revenue arrives here as well as a database failure. In either case
        // CalcularApuracao has kept the stored rows, so the record on screen needs no reload.
        MensagemErro(QString::fromUtf8(e.what()));
        return;
    }
    // The calculation wrote past the window's datasets, which still hold the old values. Searching
    // for the same key loads the new items and totals, and Ajustar then sets the controls for the
    // reloaded record.
    DefinirTextoDaChave(QString::number(id));
    BuscarRegistroDaChave();
    Ajustar();
}

void TEdicaoApuracaoCPRB::Recalcular()
{
    // Checks the state again at the moment of the click, because the button reflects the last call
    // of Ajustar and an edit may have begun since. An empty table has no id to calculate for.
    if (TabelaEdicao.state() != db::DatasetState::Browse || TabelaEdicao.isEmpty())
        return;
    // The second button is the default here, so confirming without reading does not discard manual
    // values, adjustments and processes.
    if (Perguntar(fiscal::cprb::PerguntaDoRecalculo(), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    Calcular();
}
