/*
 * Lists the cash-flow movements one by one, grouped by category, cost centre or registered party,
 * so that the totals can be checked. The options window fills the shared statement template from
 * its controls, adds the filter and the operator's cost-centre restriction, and runs it. The rows
 * are merged and sorted in memory, and the preview window turns them into text rows with headings
 * and totals. That last step relies on the sorted order, since it starts a group whenever item or
 * origin changes. Key and mask must be set on the preview before its rows are built.
 */
#include "Sf/fluxo/RelatorioConferencia.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/fluxo/ListasDoFluxo.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <map>

namespace sf {

namespace {

// The position is the meaning: Origem(i), Opcoes and the remembered checks all address these by
// index, so a new order must be carried through to each of them.
const char *const kOrigens[] = {"Contas a pagar",          "Contas a receber",        "Pedidos de compra",
                                "Pedidos de venda",        "Previsões de pagamentos", "Previsões de recebimentos"};

QString Valor(double v)
{
    // Amounts that would round to zero lose their sign, so -0.004 prints as 0,00 and not as -0,00.
    // Others keep it, with Brazilian separators: 1234.5 prints as 1.234,50.
    if (std::fabs(v) < 0.005)
        v = 0;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// An invalid date gives an empty text, which is how a movement without a date prints.
QString Curta(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString ColunaDoItem(Discriminacao d)
{
    // Names the result column that holds the key of the lines; the statement must return the one
    // that matches o.Linhas, as LerMovimentosConferidos looks it up by this name.
    return d == Discriminacao::CentroDeCusto ? QStringLiteral("CentroDeCusto")
           : d == Discriminacao::Cadastro    ? QStringLiteral("Cadastro")
                                             : QStringLiteral("Categoria");
}

} // namespace

std::vector<TMovimentoConferido> LerMovimentosConferidos(db::Connection &conexao, const QString &sql,
                                                         const QList<QPair<QString, QVariant>> &parametros, const TOpcoesFluxo &o)
{
    db::Dataset q(QStringLiteral("qryBase"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(sql);
    DefinirDatas(q, o);
    // The list may hold parameters that the final statement does not use; those are skipped. The
    // dates are set just before, so a parameter of the same name in the list would replace them.
    for (const auto &[nome, valor] : parametros)
        if (db::Param *p = q.findParam(nome))
            p->setValue(valor);
    q.open();
    // One row per document, date and situation within its item and origin, as the listing sums
    // them: read in memory, so no work table is made or left behind.
    using Chave = std::tuple<QString, QString, QString, QDate, QString, qint64, QString, QString>;
    std::map<Chave, TMovimentoConferido> grupos;
    // The fields are looked up once, ahead of the loop, as the names stay the same for every row
    // and the search need not be repeated.
    db::Field &fOrigem = q.fieldByName(QStringLiteral("Origem"));
    db::Field &fItem = q.fieldByName(ColunaDoItem(o.Linhas));
    db::Field &fData = q.fieldByName(QStringLiteral("Data"));
    db::Field &fValor = q.fieldByName(QStringLiteral("Valor"));
    db::Field &fSituacao = q.fieldByName(QString::fromUtf8("Situação"));
    db::Field &fInterno = q.fieldByName(QStringLiteral("Interno"));
    db::Field &fHistorico = q.fieldByName(QString::fromUtf8("Histórico"));
    db::Field &fTipo = q.fieldByName(QStringLiteral("Tipo"));
    db::Field &fTotal = q.fieldByName(QStringLiteral("Valor total do documento"));
    db::Field &fCodigo = q.fieldByName(QString::fromUtf8("Código do documento"));
    db::Field &fNumero = q.fieldByName(QString::fromUtf8("Número do documento"));
    db::Field &fSerie = q.fieldByName(QString::fromUtf8("Série do documento"));
    for (; !q.eof(); q.next()) {
        TMovimentoConferido m;
        m.Origem = fOrigem.asString().trimmed();
        m.Item = fItem.asString().trimmed();
        // A null date becomes an invalid one, which sorts ahead of the real dates in its group.
        m.Data = fData.isNull() ? QDate() : fData.asDateTime().date();
        m.Situacao = fSituacao.asString().trimmed();
        m.Interno = fInterno.asLargeInt();
        m.Historico = fHistorico.asString().trimmed();
        QStringList documento;
        // Empty parts are left out, so a document with code 7, no number and series A reads "7 A"
        // without a double space.
        for (db::Field *f : {&fCodigo, &fNumero, &fSerie})
            if (!f->asString().trimmed().isEmpty())
                documento << f->asString().trimmed();
        m.Documento = documento.join(u' ');
        // Tipo takes part in the key although the movement does not keep it, so two rows that
        // differ in nothing else stay apart in the listing.
        const Chave k{m.Item, m.Origem, fTipo.asString().trimmed(), m.Data, m.Situacao, m.Interno, m.Historico, m.Documento};
        auto [it, novo] = grupos.try_emplace(k, m);
        // The relative value is summed while the document's total is overwritten: two rows of 100
        // and 50 for a document of 1000 become one movement of 150 with a total of 1000, not 2000.
        it->second.Valor += fValor.asFloat();
        it->second.ValorDoDocumento = fTotal.asFloat();
    }
    std::vector<TMovimentoConferido> r;
    for (auto &[k, m] : grupos)
        r.push_back(std::move(m));
    // Brings the movements of an item together, then those of an origin, then orders them by date,
    // as MontarRelatorio needs. Being stable, the sort leaves ties in the map's order, which is by
    // type, then situation, then internal number.
    std::stable_sort(r.begin(), r.end(), [](const TMovimentoConferido &a, const TMovimentoConferido &b) {
        if (a.Item != b.Item)
            return QString::compare(a.Item, b.Item, Qt::CaseInsensitive) < 0;
        if (a.Origem != b.Origem)
            return a.Origem < b.Origem;
        return a.Data < b.Data;
    });
    return r;
}

// ---------------------------------------------------------------------------------------------

TRelatorioConferenciaVisualizacao::TRelatorioConferenciaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioConferenciaVisualizacao"));
    setWindowTitle(QString::fromUtf8("Fluxo de Caixa: Listagem para conferência"));
    Documento.setLocal(true);
    // Every field is text because headings, movements and totals share the same columns, each kind
    // of row filling some of them with values already formatted. The names must match the column
    // table below and those MontarRelatorio writes.
    for (const char *campo : {"Item", "Descrição", "Data", "Valor", "Situação", "Valor total", "Nº interno", "Histórico", "Documento"})
        Documento.addField(QString::fromUtf8(campo), db::FieldType::String, 100);
    // The name is freed and then given to this window's own rows, which are also offered as
    // Documento, the name the memos below use.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Documento);
    Relatorio.addDataset(QStringLiteral("Documento"), Documento);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setOrientation(report::Orientation::Landscape);
    const double largura = p.printableWidth();
    struct Coluna {
        const char *memo, *titulo, *campo;
        double x, l;
        bool direita;
    };
    // Description and date both start at 62 and can overlap because no row fills both: headings
    // and totals carry a description, movements a date. The description may run up to 232, just
    // short of the value at 234. The last column takes whatever width remains after 712.
    const Coluna colunas[] = {
        {"detItem", "Item", "Item", 0, 60, false},          {"mdtDescricao", "", "Descrição", 62, 170, false},
        {"mdtData", "Data", "Data", 62, 60, false},         {"mdtValor", "Valor relativo", "Valor", 234, 75, true},
        {"mdtSituacao", "Situação", "Situação", 312, 60, false}, {"mdtValorTotal", "Valor total", "Valor total", 374, 75, true},
        {"mdtInterno", "Nº interno", "Nº interno", 452, 55, true}, {"mdtHistorico", "Histórico", "Histórico", 510, 200, false},
        {"mdtDocumento", "Documento", "Documento", 712, largura - 712, false},
    };
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, largura, 14));
    cab.setRepeatOnEveryPage(true);
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 60, largura, 13));
    det.setDataset(QStringLiteral("Documento"));
    for (const Coluna &c : colunas) {
        // The shared place of description and date gets no heading. A heading's name swaps the
        // first three letters of the memo's for mhd, so mdtValor is headed by mhdValor.
        if (*c.titulo && QLatin1String(c.memo) != u"mdtData")
            cab.addMemo(QStringLiteral("mhd") + QString::fromLatin1(c.memo).mid(3), QRectF(c.x, 0, c.l - 2, 12), QString::fromUtf8(c.titulo))
                .setAlignment((c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        report::Memo &m = det.addMemo(QString::fromLatin1(c.memo), QRectF(c.x, 0, c.l - 2, 12),
                                      QStringLiteral("[Documento.\"") + QString::fromUtf8(c.campo) + QStringLiteral("\"]"));
        if (c.direita)
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

void TRelatorioConferenciaVisualizacao::MontarRelatorio(const std::vector<TMovimentoConferido> &movimentos,
                                                        const QMap<QString, QString> &descricoes)
{
    // Chave and Mascara are read here, so the caller must have set them. Party numbers are shown
    // as they are, and so are other codes when the mask yields no levels.
    const QStringList niveis = ObterNiveis(Mascara);
    const auto codigo = [&](const QString &item) {
        return Chave == Discriminacao::Cadastro || niveis.isEmpty() ? item : AjustarEspacosAposPonto(DividirCodigo(niveis, item));
    };
    Documento.close();
    Documento.open();
    const auto linha = [&](std::initializer_list<std::pair<const char *, QString>> valores) {
        Documento.append();
        for (const auto &[campo, valor] : valores)
            Documento.fieldByName(QString::fromUtf8(campo)).setValue(valor);
        Documento.post();
    };
    double geral = 0, geralDoc = 0;
    // The outer loops do not advance i; the innermost one does. Each pass starts on a movement
    // that matches its own item and origin, so at least one is consumed and the loops end.
    for (size_t i = 0; i < movimentos.size();) {
        const QString item = movimentos[i].Item;
        linha({{"Item", codigo(item)}, {"Descrição", descricoes.value(item)}});
        double itemValor = 0, itemDoc = 0;
        while (i < movimentos.size() && movimentos[i].Item == item) {
            const QString origem = movimentos[i].Origem;
            // Origin 1 is receivable and every other value is treated as payable, both in this
            // title and in the sign used below.
            const QString nome = origem == u"1" ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar");
            linha({{"Descrição", nome}});
            double valor = 0, doc = 0;
            for (; i < movimentos.size() && movimentos[i].Item == item && movimentos[i].Origem == origem; ++i) {
                const TMovimentoConferido &m = movimentos[i];
                // Anything but P or Q, an empty situation included, prints as Indeterminado.
                const QString situacao = m.Situacao == u"P" ? QStringLiteral("Pendente")
                                         : m.Situacao == u"Q" ? QStringLiteral("Quitado")
                                                              : QStringLiteral("Indeterminado");
                linha({{"Data", Curta(m.Data)}, {"Valor", Valor(m.Valor)}, {"Situação", situacao}, {"Valor total", Valor(m.ValorDoDocumento)},
                       {"Nº interno", QString::number(m.Interno)}, {"Histórico", m.Historico}, {"Documento", m.Documento}});
                valor += m.Valor;
                doc += m.ValorDoDocumento;
            }
            // "Total a Receber" / "Total a Pagar"
            linha({{"Descrição", QStringLiteral("Total ") + nome.mid(7, 15)}, {"Valor", Valor(valor)}, {"Valor total", Valor(doc)}});
            // Each origin's total prints as summed, and the sign matters just for the grand total:
            // 500 receivable and 300 payable print as 500,00 and 300,00 and add 200 to Total
            // Geral.
            const double sinal = origem == u"1" ? 1 : -1;
            itemValor += sinal * valor;
            itemDoc += sinal * doc;
        }
        geral += itemValor;
        geralDoc += itemDoc;
    }
    // conditions that match nothing give an empty listing
    if (!movimentos.empty())
        linha({{"Descrição", QStringLiteral("Total Geral")}, {"Valor", Valor(geral)}, {"Valor total", Valor(geralDoc)}});
    // Appending leaves the cursor on the last row, so it goes back for the printing to start at
    // the top.
    Documento.first();
}

// ---------------------------------------------------------------------------------------------

TRelatorioConferencia::TRelatorioConferencia(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioConferencia"));
    setWindowTitle(QString::fromUtf8("Fluxo de Caixa: Listagem para conferência"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaConferencia"));
    auto *grade = new QGridLayout(painel);
    grade->setVerticalSpacing(4);
    const auto marca = [&](const QString &nome, const QString &texto, QWidget *pai) {
        auto *c = new QCheckBox(texto, pai);
        c->setObjectName(nome);
        Memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
        return c;
    };
    rgbDiscriminacao = new QGroupBox(QString::fromUtf8("Discriminação"), painel);
    rgbDiscriminacao->setObjectName(QStringLiteral("rgbDiscriminacao"));
    auto *ld = new QVBoxLayout(rgbDiscriminacao);
    rdbCategoria = new QRadioButton(QStringLiteral("Categoria"), rgbDiscriminacao);
    rdbCentroDeCusto = new QRadioButton(QStringLiteral("Centro de Custo"), rgbDiscriminacao);
    rdbCadastro = new QRadioButton(QStringLiteral("Cadastro"), rgbDiscriminacao);
    for (QRadioButton *r : {rdbCategoria, rdbCentroDeCusto, rdbCadastro})
        ld->addWidget(r);
    rdbCategoria->setChecked(true);
    // The three radios are remembered as one number, 0, 1 or 2, and any other stored value selects
    // Categoria.
    Memoria.addInteger(QStringLiteral("rgbDiscriminacao.ItemIndex"),
                       [this] { return rdbCadastro->isChecked() ? 2 : rdbCentroDeCusto->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 2 ? rdbCadastro : v == 1 ? rdbCentroDeCusto : rdbCategoria)->setChecked(true); });
    grade->addWidget(rgbDiscriminacao, 0, 0);
    grbSituacao = GrupoDaSituacao(painel, Qt::Vertical, Memoria, ckbQuitados, ckbPendentes);
    grade->addWidget(grbSituacao, 1, 0);
    auto *caixaOrigem = new QWidget(painel);
    auto *lo = new QVBoxLayout(caixaOrigem);
    lo->setContentsMargins(0, 0, 0, 0);
    auto *lblOrigem = new QLabel(QStringLiteral("Origem:"), caixaOrigem);
    clbOrigem = ListaDeOrigens(kOrigens, 6, caixaOrigem, Memoria);
    lblOrigem->setBuddy(clbOrigem);
    lo->addWidget(lblOrigem);
    lo->addWidget(clbOrigem);
    grade->addWidget(caixaOrigem, 0, 1, 2, 1);

    auto *grbParametros = new QGroupBox(QString::fromUtf8("Parâmetros para conferência"), painel);
    grbParametros->setObjectName(QStringLiteral("grbParametros"));
    auto *lp = new QGridLayout(grbParametros);
    lblDiscriminacao = new QLabel(QStringLiteral("Categoria"), grbParametros);
    edtDiscriminacao = new QLineEdit(grbParametros);
    edtDiscriminacao->setObjectName(QStringLiteral("edtDiscriminacao"));
    edtDiscriminacao->setMaxLength(20);
    lblDiscriminacao->setBuddy(edtDiscriminacao);
    edtDescricao = new QLineEdit(grbParametros);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    // The description is a result of the code beside it, filled by DescricaoDoItem, so it takes
    // neither typing nor focus.
    edtDescricao->setReadOnly(true);
    edtDescricao->setFocusPolicy(Qt::NoFocus);
    Memoria.addText(QStringLiteral("edtDiscriminacao.Text"), [this] { return edtDiscriminacao->text(); },
                    [this](const QString &v) { edtDiscriminacao->setText(v); });
    edtDataInicial = CriarDataOpcional(grbParametros, QStringLiteral("edtDataInicial"));
    edtDataFinal = CriarDataOpcional(grbParametros, QStringLiteral("edtDataFinal"));
    for (QDateEdit *d : {edtDataInicial, edtDataFinal})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            // A stored text that is no date is ignored and the control keeps what it has.
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
    auto *lblDe = new QLabel(QStringLiteral("De:"), grbParametros);
    lblDe->setBuddy(edtDataInicial);
    auto *lblAte = new QLabel(QString::fromUtf8("Até:"), grbParametros);
    lblAte->setBuddy(edtDataFinal);
    lp->addWidget(lblDiscriminacao, 0, 0);
    lp->addWidget(edtDiscriminacao, 0, 1);
    lp->addWidget(edtDescricao, 0, 2, 1, 2);
    lp->addWidget(lblDe, 1, 0);
    lp->addWidget(edtDataInicial, 1, 1);
    lp->addWidget(lblAte, 1, 2);
    lp->addWidget(edtDataFinal, 1, 3);
    grade->addWidget(grbParametros, 2, 0, 1, 2);

    auto *opcoes = new QWidget(painel);
    auto *lx = new QGridLayout(opcoes);
    lx->setContentsMargins(0, 0, 0, 0);
    chkSaldoPedido = marca(QStringLiteral("chkSaldoPedido"), QStringLiteral("Considerar saldo dos pedidos"), opcoes);
    cbxDiferenca = marca(QStringLiteral("cbxDiferenca"), QStringLiteral("Valor bruto e impostos"), opcoes);
    lblCompetencia = new QLabel(QStringLiteral("Consid.data:"), opcoes);
    edtCompetencia = new QComboBox(opcoes);
    edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
    edtCompetencia->addItems({QStringLiteral("Vencimento"), QString::fromUtf8("Competência"), QString::fromUtf8("Inclusão")});
    lblCompetencia->setBuddy(edtCompetencia);
    chkValorOriginal = marca(QStringLiteral("chkValorOriginal"), QStringLiteral("Valor original"), opcoes);
    // A stored index outside the list is brought to its nearest end, so 7 becomes 2 and -1 becomes
    // 0, and TrocarCompetencia gets one of the three choices.
    Memoria.addInteger(QStringLiteral("edtCompetencia.ItemIndex"), [this] { return edtCompetencia->currentIndex(); },
                       [this](int v) { edtCompetencia->setCurrentIndex(std::clamp(v, 0, 2)); });
    lx->addWidget(chkSaldoPedido, 0, 0, 1, 3);
    lx->addWidget(cbxDiferenca, 1, 0, 1, 3);
    lx->addWidget(lblCompetencia, 2, 0);
    lx->addWidget(edtCompetencia, 2, 1);
    lx->addWidget(chkValorOriginal, 2, 2);
    grade->addWidget(opcoes, 3, 0, 1, 2);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // Hiding these controls also switches the feature off: DescricaoDasOpcoes and
    // CriarTelaDeVisualizacao test isHidden on the combo. That tells an explicit hide from a
    // window not yet shown, which isVisible would not.
    const bool competencia = UsaDataDeCompetencia();
    for (QWidget *w : {static_cast<QWidget *>(lblCompetencia), static_cast<QWidget *>(edtCompetencia), static_cast<QWidget *>(chkValorOriginal)})
        w->setVisible(competencia);

    if (ModuloDados) {
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // the template itself, its guard line left in: no row, the fields the filter offers
        Campos.setSql(ModeloDoFluxo(true).Base);
        Campos.open();
    }
    // Connected before the remembered values are restored, so restoring them runs
    // AtualizarControles as well. A change of key there clears the typed code, which therefore has
    // to be restored after the key; it is registered after it.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{rdbCategoria, rdbCentroDeCusto, rdbCadastro, ckbQuitados, ckbPendentes})
        connect(b, &QAbstractButton::toggled, this, [this] { AtualizarControles(); });
    connect(clbOrigem, &QListWidget::itemChanged, this, [this] { AtualizarControles(); });
    // The lookup is a query, so it waits until the operator leaves the field or presses Enter
    // instead of running at each key.
    connect(edtDiscriminacao, &QLineEdit::editingFinished, this, [this] { edtDescricao->setText(DescricaoDoItem(edtDiscriminacao->text())); });
    Inicializar();
    RestaurarMemorias();
    AtualizarControles();
    // Setting the text from storage does not emit editingFinished, so the description of a
    // restored code is fetched here.
    edtDescricao->setText(DescricaoDoItem(edtDiscriminacao->text()));
}

// i must be an index of kOrigens, as the item is used without a check for its presence.
bool TRelatorioConferencia::Origem(int i) const { return clbOrigem->item(i)->checkState() == Qt::Checked; }

QString TRelatorioConferencia::DescricaoDoItem(const QString &codigo) const
{
    // Gives an empty text for a blank code, without the data module, and for a code that has no
    // row, so callers can show the result directly.
    const QString c = codigo.trimmed();
    if (c.isEmpty() || !ModuloDados)
        return {};
    db::Dataset q(QStringLiteral("qryDiscriminacao"));
    q.setLockType(db::LockType::ReadOnly);
    if (rdbCadastro->isChecked()) {
        bool ok = false;
        const qlonglong n = c.toLongLong(&ok);
        // Parties are keyed by number: a code such as 12A ends here without running a query. They
        // are read from the general database, cost centres and categories from the company's.
        if (!ok)
            return {};
        q.setConnection(&ModuloDados->Geral);
        q.setSql(QStringLiteral("select NOMECAD from CADASTRO where NUMCAD=:Item"));
        q.paramByName(QStringLiteral("Item")).setValue(n);
    } else {
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(rdbCentroDeCusto->isChecked() ? QStringLiteral("select A09_DESCST from LCBA9 where CONTACC=:Item")
                                               : QStringLiteral("select DESCEVENTO from EVENTO where CONTAEV=:Item"));
        q.paramByName(QStringLiteral("Item")).setValue(c);
    }
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

void TRelatorioConferencia::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    // chkValorOriginal is the last created of this window's own controls used below, so once it is
    // set the others exist too.
    if (!clbOrigem || !chkValorOriginal)
        return;
    const Discriminacao chave = rdbCadastro->isChecked()        ? Discriminacao::Cadastro
                                : rdbCentroDeCusto->isChecked() ? Discriminacao::CentroDeCusto
                                                                : Discriminacao::Categoria;
    // another line key: the typed code no longer names anything
    if (chave != chaveMostrada_) {
        // Recording the key keeps the code when something else changes, such as an origin. A
        // switch of radio also emits toggled twice, once per button, and the second call then
        // finds nothing to do.
        chaveMostrada_ = chave;
        edtDiscriminacao->clear();
        edtDescricao->clear();
        lblDiscriminacao->setText(chave == Discriminacao::Cadastro        ? QStringLiteral("Cadastro")
                                  : chave == Discriminacao::CentroDeCusto ? QStringLiteral("Centro de Custo")
                                                                          : QStringLiteral("Categoria"));
    }
    const bool pagar = Origem(0), receber = Origem(1);
    chkSaldoPedido->setEnabled(Origem(2) || Origem(3));
    // Situation and date basis concern the accounts payable and receivable, so they are enabled
    // when one of those is checked; the tax option needs the receivable ones.
    grbSituacao->setEnabled(pagar || receber);
    for (QWidget *w : {static_cast<QWidget *>(lblCompetencia), static_cast<QWidget *>(edtCompetencia), static_cast<QWidget *>(chkValorOriginal)})
        w->setEnabled(pagar || receber);
    cbxDiferenca->setEnabled(receber);
    bool alguma = false, outra = false;
    for (int i = 0; i < clbOrigem->count(); ++i) {
        alguma = alguma || Origem(i);
        outra = outra || (i >= 2 && Origem(i));
    }
    // Payable and receivable need a situation to select anything, orders and forecasts do not.
    // With just Contas a pagar checked and no situation, both buttons are disabled; checking
    // Pedidos de compra as well enables them.
    const bool pode = alguma && (ckbQuitados->isChecked() || ckbPendentes->isChecked() || outra);
    btnImprimir->setEnabled(pode);
    btnVisualizar->setEnabled(pode);
}

QString TRelatorioConferencia::DescricaoDasOpcoes()
{
    QStringList origens;
    for (int i = 0; i < clbOrigem->count(); ++i)
        if (Origem(i))
            origens << clbOrigem->item(i)->text();
    QStringList linhas{origens.join(QStringLiteral("; "))};
    const bool p = ckbPendentes->isChecked(), q = ckbQuitados->isChecked();
    // With neither situation checked this adds an empty line.
    linhas << (p && q ? QStringLiteral("Pendentes Quitados") : p ? QStringLiteral("Pendentes") : q ? QStringLiteral("Quitados") : QString());
    const QString item = edtDiscriminacao->text().trimmed();
    QString total = rdbCadastro->isChecked()        ? QStringLiteral("Total por número de cadastro")
                    : rdbCentroDeCusto->isChecked() ? QStringLiteral("Total por centro de custos")
                                                    : QStringLiteral("Total por categoria");
    if (!item.isEmpty())
        total += QStringLiteral(": ") + item + QStringLiteral(" - ") + DescricaoDoItem(item);
    // An open-ended period is worded by the end that is given; without either date the text has no
    // period.
    const QDate de = DataOpcional(edtDataInicial), ate = DataOpcional(edtDataFinal);
    if (de.isValid() && ate.isValid())
        total += QString::fromUtf8("\nPeríodo: De ") + Curta(de) + QStringLiteral(" a ") + Curta(ate);
    else if (de.isValid())
        total += QString::fromUtf8("\nPeríodo: A partir de ") + Curta(de);
    else if (ate.isValid())
        total += QString::fromUtf8("\nPeríodo: Até ") + Curta(ate);
    linhas << total;
    if (!edtCompetencia->isHidden())
        linhas << QStringLiteral("Considerando: ") + edtCompetencia->currentText() + (chkValorOriginal->isChecked() ? QStringLiteral(" e valor original") : QString());
    if (!item.isEmpty())
        linhas << (rdbCadastro->isChecked()        ? QStringLiteral("Cadastro: ")
                   : rdbCentroDeCusto->isChecked() ? QStringLiteral("Centro de custo: ")
                                                   : QStringLiteral("Categoria: "))
                      + item;
    linhas << QStringLiteral("Valores em real");
    return linhas.join(u'\n');
}

QString TRelatorioConferencia::ObterDescricaoDoFiltro()
{
    // Puts the operator's cost-centre restriction into the text beside the chosen filter, so the
    // printed conditions match what CriarTelaDeVisualizacao applies.
    return DescreverRestricoesOperador(restricao_, TRelatorioFrp::ObterDescricaoDoFiltro(), troCentroCusto);
}

TOpcoesFluxo TRelatorioConferencia::Opcoes() const
{
    TOpcoesFluxo o;
    o.Linhas = rdbCadastro->isChecked() ? Discriminacao::Cadastro : rdbCentroDeCusto->isChecked() ? Discriminacao::CentroDeCusto : Discriminacao::Categoria;
    // The indexes follow the order of kOrigens.
    o.Pagar = Origem(0);
    o.Receber = Origem(1);
    o.PedidosCompra = Origem(2);
    o.PedidosVenda = Origem(3);
    o.PrevisoesPagamento = Origem(4);
    o.PrevisoesRecebimento = Origem(5);
    o.Quitados = ckbQuitados->isChecked();
    o.Pendentes = ckbPendentes->isChecked();
    o.Item = edtDiscriminacao->text().trimmed();
    o.DataInicial = DataOpcional(edtDataInicial);
    o.DataFinal = DataOpcional(edtDataFinal);
    // A disabled box keeps its check mark, so being enabled is tested too: checked earlier and
    // then left without any order origin, it counts as off.
    o.SaldoPedidos = chkSaldoPedido->isChecked() && chkSaldoPedido->isEnabled();
    return o;
}

TVisualizacaoDeRelatorio *TRelatorioConferencia::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    const TOpcoesFluxo o = Opcoes();
    const TModeloDoFluxo modelo = ModeloDoFluxo(true);
    QString sql = modelo.Base;
    // Each marker in the template gives way to its block of SQL or to nothing. This comes before
    // the filter is applied, so the filter meets the complete statement.
    sql.replace(QStringLiteral("/*PEDFIN*/"), o.PedidosCompra || o.PedidosVenda ? modelo.Pedidos : QString());
    sql.replace(QStringLiteral("/*DifImpostos*/"), cbxDiferenca->isChecked() && cbxDiferenca->isEnabled() ? modelo.DifImpostos : QString());
    if (!edtCompetencia->isHidden() && edtCompetencia->isEnabled())
        sql = TrocarCompetencia(sql, edtCompetencia->currentIndex(), chkValorOriginal->isChecked());
    // This dataset is never opened: it carries the statement through AplicarFiltro, and its text
    // and parameters are then handed to the engine.
    db::Dataset consulta(QStringLiteral("qryBase"));
    consulta.setSql(sql);
    AplicarFiltro(consulta);
    TdtmDadosFluxoCaixa motor;
    motor.qryBase = consulta.sqlText();
    // Parameters still without a value are not passed on, so a null cannot overwrite what
    // DefinirDatas sets.
    for (int i = 0; i < consulta.params().count(); ++i)
        if (!consulta.params()[i].value().isNull())
            motor.Parametros.append({consulta.params()[i].name(), consulta.params()[i].value()});
    TOpcoesFluxo opcoes = o;
    // The operator's restriction works on the CentroDeCusto column whatever the line key is. Its
    // condition travels in the options and its values in the engine's list; one without the other
    // would leave parameters unbound or unused.
    const TRestricaoSQL r = MontarRestricaoOperador(restricao_, QString(), QStringLiteral("CentroDeCusto"), troCentroCusto);
    opcoes.Restricao = r.Condicao;
    for (const auto &par : r.Parametros)
        motor.Parametros.append(par);
    // The base statement and the restriction must be in place by now, as the final text is built
    // from them; the same options then supply the dates and the item column for the reading.
    const QString conferencia = motor.MontarSQLConferencia(opcoes);
    const std::vector<TMovimentoConferido> movimentos = LerMovimentosConferidos(ModuloDados->Empresa, conferencia, motor.Parametros, opcoes);
    // the listing is read in memory, so the framework's question over an empty statement is asked here
    if (movimentos.empty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    // Each description costs a query, so it is fetched once per distinct item: 40 movements over 3
    // items need 3 lookups.
    QMap<QString, QString> descricoes;
    for (const TMovimentoConferido &m : movimentos)
        if (!descricoes.contains(m.Item))
            descricoes.insert(m.Item, DescricaoDoItem(m.Item));
    // Created after the reading and the question, so that a failure or a refusal there leaves no
    // window behind. The main window is its parent.
    auto *v = new TRelatorioConferenciaVisualizacao(ui::mainWindow());
    // Key and mask go in before MontarRelatorio, which formats the item codes with them. Party
    // numbers have no mask, so theirs is left as it is.
    v->Chave = o.Linhas;
    if (o.Linhas != Discriminacao::Cadastro)
        v->Mascara = motor.Mascara(o.Linhas == Discriminacao::CentroDeCusto);
    v->MontarRelatorio(movimentos, descricoes);
    return v;
}

void TRelatorioConferencia::AbrirDataSets()
{
    // The rows were already written by MontarRelatorio, so opening means just going back to the
    // first. A preview that is absent or of another type is left alone.
    auto *tela = qobject_cast<TRelatorioConferenciaVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Documento.isActive())
        tela->Documento.first();
}

void AbrirRelatorioConferencia(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRelatorioConferencia(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
