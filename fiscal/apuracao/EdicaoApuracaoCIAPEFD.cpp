/*
 * Shows one stored CIAP apuração as a formula: taxed exits over total exits give an index, and the
 * index times the parcels gives the ICMS to be appropriated. The totals are columns of
 * TabelaEdicao, while the index and the final ICMS are worked out in qryApuracaoValorChange each
 * time the record or one of the two exit totals changes. The calculate button writes to the stored
 * row and then rereads it, so it works on an unchanged record. A click on a total's caption goes
 * through eventFilter to a method that builds a query, and MostrarDetalhe runs it over work tables
 * made for the branch and period. The exits' check guards both the save and the closing of the
 * window.
 */
#include "fiscal/apuracao/EdicaoApuracaoCIAPEFD.h"

#include "fiscal/apuracao/CalculoCIAP.h"
#include "fiscal/efd/ExportacaoEFD.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "platform/db/Field.h"
#include "platform/report/Format.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace apuracao_ciap_efd {

// The base constructor receives this by reference before any member of the window exists, so it
// lives in a function static built on the first call. The window name in it is also the key by
// which the base's file finds the lookup's name and the menu item whose right is asked; a changed
// name must be changed in both tables there.
const TDescricaoApuracaoEFD &Descricao()
{
    static const TDescricaoApuracaoEFD d{QStringLiteral("EdicaoApuracaoCIAPEFD"),
                                         QStringLiteral("Apuração do CIAP - EFD - Registro G110"),
                                         QStringLiteral("ApuraçãoCIAPEFD"),
                                         QStringLiteral("NumApuração"),
                                         QStringLiteral("PrxNumApuracaoCIAPEFD"),
                                         QStringLiteral("NUMAPURACAO")};
    return d;
}

const QString &MensagemDasSaidas()
{
    static const QString m = QStringLiteral("O valor das Saídas tributadas/exportações deve ser menor ou igual que o valor do Total das saídas");
    return m;
}

// Makes a box for a value that has no column: it is filled by setText and not through the data
// source. Without focus, Tab passes over it from one editable total to the next.
QLineEdit *Exibicao(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

}

// The base constructor has already built the header line. The fields below it must all exist
// before Concluir, which loads the data controls and opens the record, and the change handler is
// hooked on after that.
TEdicaoApuracaoCIAPEFD::TEdicaoApuracaoCIAPEFD(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoEFD(apuracao_ciap_efd::Descricao(), dono, modo, std::move(solicitante))
{
    using namespace apuracao_ciap_efd;
    // laid out as the formula it is: exits / total = index; x parcels = ICMS to be appropriated
    auto *grade = new QGridLayout;
    // Places a caption at the given row and its field one row below, so a call with row 4 fills
    // rows 4 and 5. The pointers come in by reference because the members have to be set:
    // eventFilter recognises a caption by comparing it with them.
    const auto campo = [this, grade](TDBEdicao *&e, const char *nome, const char *coluna, const QString &texto, int linha, int coluna0,
                                     bool somenteLeitura, QLabel *&rotulo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, QString::fromUtf8(coluna));
        e->setAlignment(Qt::AlignRight);
        if (somenteLeitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        rotulo = new QLabel(texto, this);
        rotulo->setBuddy(e);
        // the caption opens the rows behind the total
        rotulo->setCursor(Qt::PointingHandCursor);
        // Labels have no click signal, so the release of the mouse over the caption is caught in
        // this window's eventFilter.
        rotulo->installEventFilter(this);
        grade->addWidget(rotulo, linha, coluna0);
        grade->addWidget(e, linha + 1, coluna0);
    };
    campo(edtSaidasTributadas, "edtSaidasTributadas", "VL_TRIB_EXP", QString::fromUtf8("Saídas tributadas/exportações (*)"), 0, 2, false, lblSaidasTributadas);
    grade->addWidget(new QLabel(QStringLiteral("/"), this), 1, 3);
    campo(edtTotalSaidas, "edtTotalSaidas", "VL_TOTAL", QString::fromUtf8("Total das saídas (*)"), 0, 4, false, lblTotalSaidas);
    grade->addWidget(new QLabel(QStringLiteral("="), this), 1, 5);
    edtIndice = Exibicao(this, "edtIndice");
    grade->addWidget(new QLabel(QString::fromUtf8("Índice de participação"), this), 0, 6);
    grade->addWidget(edtIndice, 1, 6);
    grade->addWidget(new QLabel(QString::fromUtf8("(*)  Valores sugeridos pelo cálculo do sistema, que deverão ser ajustados caso necessário"), this),
                     2, 2, 1, 5);
    grade->addWidget(new QLabel(QStringLiteral("x"), this), 3, 6);
    campo(edtICMSPassivel, "edtICMSPassivel", "SOM_PARC", QString::fromUtf8("ICMS passível de apropriação"), 4, 6, true, lblICMSPassivel);
    campo(edtSaldoInicial, "edtSaldoInicial", "SALDO_IN_ICMS", QString::fromUtf8("Saldo inicial do ICMS"), 6, 0, true, lblSaldoInicial);
    campo(edtOutrosCreditos, "edtOutrosCreditos", "SOM_ICMS_OC", QString::fromUtf8("Outros créditos"), 6, 2, true, lblOutrosCreditos);
    grade->addWidget(new QLabel(QStringLiteral("="), this), 7, 5);
    edtICMSApropriar = Exibicao(this, "edtICMSApropriar");
    grade->addWidget(new QLabel(QString::fromUtf8("ICMS a ser apropriado"), this), 6, 6);
    grade->addWidget(edtICMSApropriar, 7, 6);
    AreaCliente()->addLayout(grade);

    auto *ultimo = new QHBoxLayout;
    ultimo->addWidget(new QLabel(QString::fromUtf8("Último cálculo realizado em:"), this));
    lblUltimoCalculo = new QLabel(QString::fromUtf8("não realizado"), this);
    lblUltimoCalculo->setObjectName(QStringLiteral("lblUltimoCalculo"));
    ultimo->addWidget(lblUltimoCalculo);
    ultimo->addStretch();
    AreaCliente()->addLayout(ultimo);
    AreaCliente()->addStretch();

    btnCalcularApuracao = new QPushButton(QString::fromUtf8("&Calcular Apuração"), pnlBotoes);
    btnCalcularApuracao->setObjectName(QStringLiteral("btnCalcularApuracao"));
    btnCalcularApuracao->setAutoDefault(false);
    // The button goes just before btnLocalizar. Should that one not be in the layout, indexOf
    // gives -1 and insertWidget appends at the end.
    if (auto *botoes = qobject_cast<QHBoxLayout *>(pnlBotoes->layout()))
        botoes->insertWidget(botoes->indexOf(btnLocalizar), btnCalcularApuracao);
    connect(btnCalcularApuracao, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoApuracaoCIAPEFD::btnCalcularApuracaoClick"), [this] { btnCalcularApuracaoClick(); }));

    TamanhoFixo(760, 330);
    Concluir();
    // the index follows the two exit totals as they are typed
    mudancaAnterior_ = dtsTabelaEdicao.onDataChange.chain([this](db::DataSource &, db::Field *campo) {
        // A change that names no field is taken as one that may touch either total. Other columns
        // are left out, since the index does not depend on them.
        if (!campo || campo->fieldName().compare(QStringLiteral("VL_TRIB_EXP"), Qt::CaseInsensitive) == 0
            || campo->fieldName().compare(QStringLiteral("VL_TOTAL"), Qt::CaseInsensitive) == 0)
            qryApuracaoValorChange();
    });
    // Concluir opened the record before the handler was hooked on, so the displays need this first
    // fill.
    qryApuracaoValorChange();
}

TEdicaoApuracaoCIAPEFD::~TEdicaoApuracaoCIAPEFD()
{
    // the record's data source outlives this window's part and tells its last change as it goes:
    // the displays' handler must not hear it
    dtsTabelaEdicao.onDataChange.set(mudancaAnterior_);
    // The null pointer is the sign qryApuracaoValorChange tests: from here on a call to it returns
    // before it touches the display boxes.
    edtIndice = nullptr;
}

// The base part runs first and sets the grids and the save button; the calculate button and the
// displays are this window's addition. The pointer is tested because the button is null until the
// constructor creates it.
void TEdicaoApuracaoCIAPEFD::AtualizarControles()
{
    TEdicaoApuracaoEFD::AtualizarControles();
    if (btnCalcularApuracao)
        // only a stored apuração shown unchanged: the calculation works on what is stored
        btnCalcularApuracao->setEnabled(TabelaEdicao.isActive() && !TabelaEdicao.isEmpty() && TabelaEdicao.state() == db::DatasetState::Browse
                                        && !RegistroModificado());
    qryApuracaoValorChange();
}

// Works out the two values that have no column. With taxed exits of 80 in a total of 100 the index
// is 0.8, and parcels of 500 then give 400 to be appropriated.
void TEdicaoApuracaoCIAPEFD::qryApuracaoValorChange()
{
    if (!edtIndice)
        return;
    // Editing counts as shown, so the index follows the typing; a new apuração shows empty
    // displays until it has been stored.
    const bool mostra = TabelaEdicao.isActive() && !TabelaEdicao.isEmpty() && TabelaEdicao.state() != db::DatasetState::Insert;
    if (!mostra) {
        edtIndice->clear();
        edtICMSApropriar->clear();
        lblUltimoCalculo->setText(QString::fromUtf8("não realizado"));
        return;
    }
    const auto valor = [this](const char *coluna) { return TabelaEdicao.fieldByName(QString::fromLatin1(coluna)).asFloat(); };
    // The index returned here, and not its text with four decimals, goes into the ICMS below, so a
    // change of the display format leaves the amount as it is.
    const double indice = fiscal::IndiceDeParticipacaoCIAP(valor("VL_TRIB_EXP"), valor("VL_TOTAL"));
    edtIndice->setText(report::formatFloat(indice, QStringLiteral("#,##0.0000")));
    edtICMSApropriar->setText(report::formatFloat(fiscal::ICMSAApropriarCIAP(valor("SOM_PARC"), indice), QStringLiteral("#,##0.00")));
    // A null time of last update is what marks an apuração that was never calculated.
    const db::Field &ultima = TabelaEdicao.fieldByName(QString::fromUtf8("ÚltimaAtualização"));
    lblUltimoCalculo->setText(ultima.isNull() ? QString::fromUtf8("não realizado")
                                              : report::formatDateTime(ultima.asDateTime(), QStringLiteral("dd/mm/yyyy hh:nn:ss")));
}

// Equal totals pass: 100 of 100 is accepted and 100.01 of 100 raises. The columns are looked up
// with findField, so a missing one skips the check and does not raise by itself.
void TEdicaoApuracaoCIAPEFD::VerificarSaidas() const
{
    const db::Field *tributadas = TabelaEdicao.findField(QStringLiteral("VL_TRIB_EXP"));
    const db::Field *total = TabelaEdicao.findField(QStringLiteral("VL_TOTAL"));
    if (tributadas && total && !TabelaEdicao.isEmpty() && tributadas->asFloat() > total->asFloat())
        throw EErro(apuracao_ciap_efd::MensagemDasSaidas());
}

// The base checks come first, so a missing branch or a bad period is reported before the exits.
// They also drop the unidentified grid rows before anything is compared.
void TEdicaoApuracaoCIAPEFD::AntesDeGravarRegistro()
{
    TEdicaoApuracaoEFD::AntesDeGravarRegistro();
    // a new apuração too: it is saved with the totals typed
    VerificarSaidas();
}

// By the time the base returns it has saved the pending changes and cancelled a header never
// stored. The check here therefore reads the values that remain, and a stored record whose totals
// break the rule keeps the window open.
void TEdicaoApuracaoCIAPEFD::FormCloseQuery(bool &podeFechar)
{
    TEdicaoApuracaoEFD::FormCloseQuery(podeFechar);
    if (!podeFechar || !TabelaEdicao.isActive())
        return;
    // A false result means the check raised, and it is turned into a refusal to close.
    if (!ExecutarProtegido(this, QStringLiteral("TEdicaoApuracaoCIAPEFD::FormCloseQuery"), [this] { VerificarSaidas(); }))
        podeFechar = false;
}

void TEdicaoApuracaoCIAPEFD::btnCalcularApuracaoClick()
{
    // These are the same conditions that enable the button, repeated because the method is public
    // and can be called without it.
    if (!TabelaEdicao.isActive() || TabelaEdicao.isEmpty() || TabelaEdicao.state() != db::DatasetState::Browse || RegistroModificado())
        return;
    // Raises when the menu item is not granted, before anything is written. The word passed
    // completes the message shown to the operator.
    VerificarDireitoDoItem(QStringLiteral("calcular"));
    TAmpulheta ampulheta;
    const int numero = TabelaEdicao.fieldByName(QString::fromUtf8("NumApuração")).asInteger();
    // The time comes from the server, so the last calculation shown does not depend on the clock
    // of the workstation.
    fiscal::CalcularApuracaoCIAP(ModuloDados->Empresa, numero, ModuloDados->ObterDataHoraServidor());
    // The calculation stores its totals without going through TabelaEdicao, so the record has to
    // be read again. Nothing typed is lost by it, as the test above let in only an unmodified
    // record in browse state.
    TabelaEdicao.refresh();
    AtualizarControles();
}

// Turns a mouse release over one of the five captions into the call of its detail method and
// consumes the event. The rest goes to the base filter, which handles Enter in the grids; without
// that last call the base's key handling would stop.
bool TEdicaoApuracaoCIAPEFD::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        const std::pair<QLabel *, void (TEdicaoApuracaoCIAPEFD::*)()> rotulos[] = {
            {lblSaldoInicial, &TEdicaoApuracaoCIAPEFD::lblSaldoInicialClick},
            {lblOutrosCreditos, &TEdicaoApuracaoCIAPEFD::lblOutrosCreditosClick},
            {lblSaidasTributadas, &TEdicaoApuracaoCIAPEFD::lblSaidasTributadasClick},
            {lblTotalSaidas, &TEdicaoApuracaoCIAPEFD::lblTotalSaidasClick},
            {lblICMSPassivel, &TEdicaoApuracaoCIAPEFD::lblICMSPassivelClick}};
        for (const auto &[rotulo, clique] : rotulos)
            if (objeto == rotulo) {
                // The method pointer is copied into the lambda under a new name because a
                // structured binding cannot be captured by its own name in C++17.
                ExecutarProtegido(this, QStringLiteral("TEdicaoApuracaoCIAPEFD::DetalheClick"), [this, c = clique] { (this->*c)(); });
                return true;
            }
    }
    return TEdicaoApuracaoEFD::eventFilter(objeto, evento);
}

// Builds the fiscal rows of the branch and period in work tables, puts the name of the main one
// into the query and shows the result in the grid window. A record without a branch or with an
// invalid date opens nothing.
void TEdicaoApuracaoCIAPEFD::MostrarDetalhe(const QString &titulo, const QString &consulta)
{
    if (!TabelaEdicao.isActive() || TabelaEdicao.isEmpty())
        return;
    const QString filial = TabelaEdicao.fieldByName(QStringLiteral("Filial")).asString().trimmed();
    const QDate inicio = TabelaEdicao.fieldByName(QStringLiteral("DataInicial")).asDateTime().date();
    const QDate fim = TabelaEdicao.fieldByName(QStringLiteral("DataFinal")).asDateTime().date();
    if (filial.isEmpty() || !inicio.isValid() || !fim.isValid())
        return;
    TAmpulheta ampulheta;
    // the rows the calculation reads, in tables of this window's run that go with it
    fiscal::efd::TOpcoesEFD opcoes;
    opcoes.Filial = filial;
    opcoes.DataIni = inicio;
    opcoes.DataFim = fim;
    // This object owns the work tables the query reads, so it must outlive the showing of the
    // grid; hence the last Encerrar, which closes the query before the object goes out of scope.
    fiscal::efd::TGeracaoEFD trabalho(ModuloDados->Empresa, opcoes);
    trabalho.Preparar();
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    // The grid window is obtained by reference and not made here, so whatever an earlier use left
    // open is ended before the new query is set.
    grade.Encerrar();
    // A copy, because replace changes the string in place. It also changes the start of
    // "#EFDCIAP": with a work table called #X the text becomes #XCIAP, so the companion table must
    // bear the main one's name plus that suffix.
    QString texto = consulta;
    // wrapped, so that a search typed in the window adds its own condition
    grade.Consulta = QStringLiteral("select * from (") + texto.replace(QStringLiteral("#EFD"), trabalho.TabelaDeTrabalho()) + QStringLiteral(") x");
    // Inicio and DiaSeguinte bound the first day of the period as a half-open range. A row stamped
    // at 17:30 on that day is taken and one at midnight of the next is not. Queries without these
    // markers are given the same three values.
    grade.Parametros = {{QStringLiteral("Filial"), filial},
                        {QStringLiteral("Inicio"), QDateTime(inicio, QTime(0, 0))},
                        {QStringLiteral("DiaSeguinte"), QDateTime(inicio.addDays(1), QTime(0, 0))}};
    grade.Consultar(titulo);
    grade.Encerrar();
}

namespace apuracao_ciap_efd {

// The exits the totals take, as the calculation reads them.
const char *const kSaidas = "from #EFD t left join DOCREC r on t.Tabela = 'DOCREC' and r.NUMINT = t.Numint "
                            "left join DOCPAG p on t.Tabela = 'DOCPAG' and p.NUMINT = t.Numint left join CADASTRO c on c.NUMCAD = t.Numcad "
                            "where t.Movimento = 'Saída' and coalesce(t.Tipo, '') not in ('Simples Faturamento', 'Nota complementar') "
                            "and coalesce(t.CODICMS, '') <> ''";
// The outer brackets matter: callers put "not" before this text, and without them it would negate
// just the first half of the "or".
const char *const kExportacao = "(t.CODFIS in ('5501', '5502', '5504', '5505', '6501', '6502', '6504', '6505') or t.CODFIS like '7%')";
// The exits' source joins DOCREC or DOCPAG according to the row's own table, so at most one of the
// two document codes is filled and coalesce picks it.
const char *const kColunasDoDocumento =
    "t.Numint as Interno, coalesce(r.CODDOC, p.CODDOC) as Documento, t.NUMDOC as [Número], t.DataEmi as [Emissão], t.Numcad as Cliente, "
    "c.NOMECAD as [Nome Cliente]";

}

// Each of the four parts is taken as zero when null, because one null would make the whole sum
// null: 100, null, 20 and null give 120. The separate columns still show the parts as stored.
void TEdicaoApuracaoCIAPEFD::lblSaldoInicialClick()
{
    MostrarDetalhe(QString::fromUtf8("Demonstrativo do cálculo do Saldo inicial do ICMS"),
                   QString::fromUtf8("select c.Numbem as Bem, b.DESRESBEM as [Descrição do Bem], coalesce(c.VL_IMOB_ICMS_OP, 0) "
                                     "+ coalesce(c.VL_IMOB_ICMS_ST, 0) + coalesce(c.VL_IMOB_ICMS_DIF, 0) + coalesce(c.VL_IMOB_ICMS_FRT, 0) "
                                     "as [Saldo Inicial], c.VL_IMOB_ICMS_OP as [ICMS-Operação], c.VL_IMOB_ICMS_ST as [ICMS-Operação por ST], "
                                     "c.VL_IMOB_ICMS_DIF as [ICMS-Diferencial de Alíquota], c.VL_IMOB_ICMS_FRT as [ICMS-Frete] "
                                     "from #EFDCIAP c left join BENS b on b.NUMBEM = c.Numbem where c.Tipo_Mov = 'SI' and c.Movimento = 'Saldo'"));
}

// The ratio is rounded to four places before the multiplication, and the order of the roundings
// shows in the result: a parcel of 1000 with exits of 1 in 3 gives 0.3333 and 333.30, where a
// single rounding would give 333.33. A total that is not above zero gives a credit of 0 and avoids
// the division. This query reads stored tables and not the work tables.
void TEdicaoApuracaoCIAPEFD::lblOutrosCreditosClick()
{
    // the branch's assets' rows, each distinct one once, as the calculation takes them
    MostrarDetalhe(QString::fromUtf8("Demonstrativo do cálculo dos Outros créditos CIAP"),
                   QString::fromUtf8("select distinct o.Bem, b.DESRESBEM as [Descrição do Bem], case when o.VL_TOTAL > 0 then "
                                     "round(o.ValorParcela * round(o.VL_TRIB_OC / o.VL_TOTAL, 4), 2) else 0 end as [Outros créditos], "
                                     "o.ValorParcela as [Valor da parcela], o.VL_TRIB_OC as [Saídas tributadas], o.VL_TOTAL as [Total das saídas], "
                                     "o.DataInicial, o.DataFinal, o.NumeroParcela from OutrosCreditosCIAP o inner join BENS b on b.NUMBEM = o.Bem "
                                     "inner join LOCAL lo on lo.LOCAL = b.LOCAL where lo.FILIAL = :Filial and o.[DataApuração] >= :Inicio "
                                     "and o.[DataApuração] < :DiaSeguinte"));
}

// Joins three groups of exits whose conditions exclude one another, so no exit is listed under two
// groups. "union all" keeps rows that look alike, which a plain union would merge and so lower the
// sum. The first group counts the tax base, the other two the accounting value less the ST amount.
void TEdicaoApuracaoCIAPEFD::lblSaidasTributadasClick()
{
    using namespace apuracao_ciap_efd;
    const QString saidas = QString::fromUtf8(kSaidas), exportacao = QString::fromUtf8(kExportacao),
                  colunas = QString::fromUtf8(kColunasDoDocumento);
    const QString st = QStringLiteral("t.CODICMS in ('51', '60')");
    const QString valor = QStringLiteral("coalesce(t.ValorContabilBloco, 0) - coalesce(t.ICMSSTRIB, 0)");
    // The source text already ends inside a where clause, so the group's conditions are added with
    // "and". The value expression is used twice, as the column and as the test that leaves out
    // zero and negative amounts. All the texts go in by one arg call, which does not scan inserted
    // text again, so the percent sign in the export test is not read as a marker.
    const auto parte = [&](const QString &grupo, const QString &v, const QString &condicao) {
        return QStringLiteral("select '%1' as Grupo, %2, %3 as Valor %4 and %5 and %3 > 0").arg(grupo, colunas, v, saidas, condicao);
    };
    MostrarDetalhe(QString::fromUtf8("Demonstrativo do cálculo das Saídas tributadas/exportações "),
                   QStringLiteral("select * from (") + parte(QString::fromUtf8("Operações com ICMS"), QStringLiteral("coalesce(t.BaseCalc, 0)"),
                                                             QStringLiteral("not %1 and not %2").arg(st, exportacao))
                       + QStringLiteral(" union all ")
                       + parte(QString::fromUtf8("Diferidas e sob regime ST"), valor, QStringLiteral("%1 and not %2").arg(st, exportacao))
                       + QStringLiteral(" union all ")
                       + parte(QString::fromUtf8("Exportações"), valor, QStringLiteral("%1 and not %2").arg(exportacao, st))
                       + QStringLiteral(") x"));
}

// Takes the accounting value less the ST amount for all exits of the common source but those with
// code 50: 1100 with 100 of ST counts as 1000. Unlike the taxed exits' list, it has no test on the
// amount, so zero and negative rows are shown too.
void TEdicaoApuracaoCIAPEFD::lblTotalSaidasClick()
{
    using namespace apuracao_ciap_efd;
    MostrarDetalhe(QString::fromUtf8("Demonstrativo do cálculo do Total das saídas"),
                   QStringLiteral("select %1, coalesce(t.ValorContabilBloco, 0) - coalesce(t.ICMSSTRIB, 0) as Valor %2 and t.CODICMS <> '50'")
                       .arg(QString::fromUtf8(kColunasDoDocumento), QString::fromUtf8(kSaidas)));
}

// An asset with 4800 of ICMS in 48 parcels shows a parcel of 100. A null or zero number of parcels
// gives 0 and keeps the query from dividing by zero. The left joins keep the asset's row when its
// issuer or product is not registered.
void TEdicaoApuracaoCIAPEFD::lblICMSPassivelClick()
{
    // what each asset holds, the rows its parcel is worked out from
    MostrarDetalhe(QString::fromUtf8("Demonstrativo do cálculo do ICMS Passível de Apropriação"),
                   QString::fromUtf8("select c.Numbem as Bem, b.DESRESBEM as [Descrição do Bem], round(c.VL_TOTAL_ICMS, 2) as [Valor do ICMS], "
                                     "b.NR_PARC as [Total de Parcelas], case when coalesce(b.NR_PARC, 0) = 0 then 0 "
                                     "else round(c.VL_TOTAL_ICMS / b.NR_PARC, 2) end as [Valor da Parcela], c.Numdoc as [Nº Documento], "
                                     "c.Serdoc as [Série], c.[Emissão], c.NumEmitente as Emitente, e.NOMECAD as [Nome Emitente], c.Produto, "
                                     "r.IDENT as [Descrição Produto] from #EFDCIAP c left join CADASTRO e on e.NUMCAD = c.NumEmitente "
                                     "left join REF r on r.NUMREF = c.Produto left join BENS b on b.NUMBEM = c.Numbem "
                                     "where c.Movimento in ('Saldo', 'Entrada')"));
}

namespace fiscal {

// The window is created with the main window as its owner and handed to MostrarForm, so nothing is
// deleted here. Mode 2 leaves the delete button visible, which the base hides in mode 1.
void AbrirEdicaoApuracaoCIAPEFD()
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoApuracaoCIAPEFD(ui::mainWindow(), 2));
}

}
