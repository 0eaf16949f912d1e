/*
 * Searches the maintenance view for open service orders and requisitions, shows them in a grid,
 * and writes edited cells back to the two source tables. The window turns its controls into a
 * TCriterios, MontarConsulta turns that into SQL text and named parameters, and the inner frame
 * opens the result. Which cells may be edited depends on the window's type. Validation records in
 * two flags whether the order or the requisition was touched, and posting a row then runs the
 * matching updates in one transaction. Each update first compares the stored values with those
 * read earlier and refuses when another station has changed them.
 */
#include "fleet/programacao/ProgramacaoDeManutencao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "fleet/os/AcessoDaOS_p.h"
#include "fleet/os/GeracaoPreventiva.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/WidgetEvents.h"

#include <QComboBox>
#include <QEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace programacao {

using namespace os_detalhe;

namespace {

const char *const kTabelaInexistente = "Campo não pode ser alterado porque a tabela relacionada não existe";
const char *const kHaPedido = "A data reprogramada não pode ser alterada porque há pedido";
const char *const kSemRequisicao = "Não há como registrar o campo 'Status do pedido' porque não há requisição vinculada a esta OS. "
                                   "Limpe o valor informado neste campo para continuar";
// %1 receives a feminine subject with its article, such as "A OS 50" or "A requisição 7", because
// "alterada" agrees with it.
const char *const kAlteradaPorOutra = "%1 foi alterada por outra estação depois da pesquisa; pesquise de novo antes de alterá-la.";

// The order of these names is a contract. GravarOS collects old and new values by walking this
// list and then pairs them by position with Previsão, Entrada, Saída and OBS, so inserting or
// moving a name here means changing the statements and indexes there.
const QStringList &CamposDaOS()
{
    static const QStringList c{QStringLiteral("Data prevista entrada"), QStringLiteral("Data entrada efetiva"), QString::fromUtf8("Data saída"),
                               QString::fromUtf8("Histórico")};
    return c;
}
const QString kReprogramada = QStringLiteral("Data reprogramada");
const QString kStatusDoPedido = QStringLiteral("Status do pedido");

// Two values of one column alike, a null and an empty text alike.
bool Iguais(const QVariant &a, const QVariant &b)
{
    const bool va = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool vb = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    // When at least one side is blank, the two match only if both are, so a null Histórico equals
    // an empty text but differs from "troca de óleo".
    if (va || vb)
        return va == vb;
    // A date from one source may arrive as a plain day and from the other with a time. toDateTime
    // turns a plain day into midnight, so 3 May and 3 May 00:00 compare equal, while 3 May 08:00
    // differs.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDateTime() == b.toDateTime();
    // Other types are compared as text, so the number 7 and the text "7" are equal.
    return a.toString() == b.toString();
}

// Gives an invalid QVariant for a null field, so that clearing a date in the grid reaches the
// update as no value.
QVariant ValorDoCampo(const db::Field &f)
{
    return f.isNull() ? QVariant() : f.value();
}

}

// Builds the statement in fixed slots: a criterion that is not used leaves an empty line instead
// of shifting the following ones. A parameter is added only together with the line that names it,
// because Pesquisar looks up each returned name in the statement.
TConsulta MontarConsulta(const TCriterios &c)
{
    TConsulta q;
    q.linhas << QString::fromUtf8("SELECT Progman.*,Filial.Descfil FROM ProgMan(NOLOCK) left outer join filial(nolock) on filial.filial=Progman.Filial");
    static const char *const periodos[] = {"coalesce([Data da Solicitação],[Data da requisição])", "[Data prevista entrada]", "[Data entrada efetiva]",
                                           "[Data saída]", "coalesce([Data reprogramada],[Data necessidade])"};
    // The value indexes the array above, so anything outside the enumeration falls back to the
    // request date. The array must stay in the order of the enumeration and of the items in
    // cbxPeriodo.
    const int periodo = c.periodo >= 0 && c.periodo <= PorNecessidade ? c.periodo : PorSolicitacao;
    q.linhas << QString::fromUtf8("WHERE %1 between :DataIni and :DataFim").arg(QString::fromUtf8(periodos[periodo]));
    // a day typed as the end counts whole: the orders' dates carry their hour
    q.parametros << qMakePair(QStringLiteral("DataIni"), QVariant(QDateTime(c.dataIni, QTime(0, 0))))
                 << qMakePair(QStringLiteral("DataFim"), QVariant(QDateTime(c.dataFim, QTime(23, 59, 59, 999))));
    const QString filial = c.filial.trimmed();
    q.linhas << (filial.isEmpty() ? QString() : QStringLiteral("and Progman.Filial=:Filial"));
    if (!filial.isEmpty())
        q.parametros << qMakePair(QStringLiteral("Filial"), QVariant(filial));
    // Requisition numbers start at 1 here; zero and negative values mean no filter, which is what
    // the window sends for an empty or unreadable number.
    q.linhas << (c.requisicao < 1 ? QString() : QString::fromUtf8("and [Número de requisição]=:Requisicao"));
    if (c.requisicao >= 1)
        q.parametros << qMakePair(QStringLiteral("Requisicao"), QVariant(c.requisicao));
    const QString equipamento = c.equipamento.trimmed();
    q.linhas << (equipamento.isEmpty() ? QString() : QStringLiteral("and [Equipamento]= :Equipamento"));
    if (!equipamento.isEmpty())
        q.parametros << qMakePair(QStringLiteral("Equipamento"), QVariant(equipamento));
    // The sector applies only when rows without an order are included, and the subtype only when
    // they are not. With SoPreventivas, sector "Oficina" and subtype "Regular", the sector slot
    // stays empty and the result is filtered by type 'P' and subtype "Regular".
    const bool semOS = c.itens == TodosComESemOS;
    const QString setor = c.setor.trimmed();
    q.linhas << (semOS && !setor.isEmpty() ? QStringLiteral("and [Setor] = :Setor") : QString());
    if (semOS && !setor.isEmpty())
        q.parametros << qMakePair(QStringLiteral("Setor"), QVariant(setor));
    switch (c.itens) {
    case TodosComOS:
        q.linhas << QString::fromUtf8("and [Tipo serviço] in ('P','C')");
        break;
    case SoPreventivas:
    case SoCorretivas:
        q.linhas << QString::fromUtf8("and [Tipo serviço] = :TipoSV");
        q.parametros << qMakePair(QStringLiteral("TipoSV"), QVariant(c.itens == SoPreventivas ? QStringLiteral("P") : QStringLiteral("C")));
        break;
    // The remaining choice, rows with and without an order, still adds its empty slot.
    default:
        q.linhas << QString();
    }
    const bool comSubtipo = !semOS && !c.subtipo.isEmpty() && c.subtipo != u"Todos";
    q.linhas << (comSubtipo ? QStringLiteral("and Subtipo = :Subtipo") : QString());
    if (comSubtipo)
        q.parametros << qMakePair(QStringLiteral("Subtipo"), QVariant(c.subtipo));
    // A row stays listed while either half is open: an order without an exit date, or a
    // requisition without an effective delivery. Searching by exit date therefore finds only rows
    // whose requisition is still undelivered, since the date range already requires [Data saída]
    // to be filled.
    q.linhas << QString::fromUtf8("and ( (Progman.[Data saída] is null and Progman.[Código da OS] is not null) or "
                                  "( Progman.[Data entrega efetiva] is null and Progman.[Número de requisição] is not null))")
             << QString::fromUtf8("order by Progman.Setor,Progman.Classe desc,Progman.Equipamento,Progman.[Data da Solicitação],Progman.Filial");
    return q;
}

// Manutencao may edit the four order columns, Compras only the order status, and Geral those five
// plus the rescheduled date. Any other type gets an empty list, which makes the whole grid
// read-only.
QStringList ColunasEditaveis(int tipo)
{
    QStringList c;
    if (tipo == Manutencao || tipo == Geral)
        c << CamposDaOS();
    // the requisition is written only where purchasing may write it
    if (tipo == Geral)
        c << kReprogramada;
    if (tipo == Compras || tipo == Geral)
        c << kStatusDoPedido;
    return c;
}

// Must agree with ColunasEditaveis, as must GravaRequisicao. If a column were editable for a type
// that is refused here, the edit would be validated and flagged, but AntesDeGravar would skip its
// update and clear the flag.
bool GravaOS(int tipo)
{
    return tipo == Manutencao || tipo == Geral;
}

bool GravaRequisicao(int tipo)
{
    return tipo == Compras || tipo == Geral;
}

TProgramacaoDeManutencao::TProgramacaoDeManutencao(QWidget *dono) : QWidget(dono)
{
    setObjectName(QStringLiteral("ProgramacaoDeManutencao"));
    // Without the data module the dataset has no connection, so the frame can be built but not
    // searched.
    if (ModuloDados)
        qryProgramacao.setConnection(&ModuloDados->Empresa);
    // edits stay in memory; the frame's own statements write them before each post
    qryProgramacao.setLockType(db::LockType::BatchOptimistic);
    qryProgramacao.setSql(MontarConsulta({}).linhas);
    // Permissions are applied to the fields after each open, from the value of tipo_ at that
    // moment. Pesquisar must therefore set tipo_ before it opens the dataset.
    qryProgramacao.afterOpen.chain([this](db::Dataset &d) {
        const QStringList editaveis = ColunasEditaveis(tipo_);
        for (int i = 0; i < d.fieldCount(); ++i) {
            db::Field &f = d.field(i);
            f.setReadOnly(!editaveis.contains(f.fieldName(), Qt::CaseInsensitive));
            // Validation does more than check: it sets the flags that decide which table is
            // updated on post.
            f.onValidate.set([this](db::Field &campo) { Validar(campo); });
        }
    });
    // The database is written before the post. An exception from the write leaves this handler
    // before the row is accepted.
    qryProgramacao.beforePost.set([this](db::Dataset &) { AntesDeGravar(); });
    // the rows are the view's: none is added or taken away here
    qryProgramacao.beforeInsert.set([](db::Dataset &) { throw EAbort(); });
    qryProgramacao.beforeDelete.set([](db::Dataset &) { throw EAbort(); });

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    grdProgramacao = new TGradeEdicao(this);
    grdProgramacao->setObjectName(QStringLiteral("grdProgramacao"));
    // Each entry holds a field name, a width and a header, separated by tabs. The names must match
    // columns of the view, and the prefixes "Manutenção~" and "Insumos~" separate what belongs to
    // the order from what belongs to the requisition.
    grdProgramacao->setSelected({QStringLiteral("Destino\t20\tEquipamento ou setor"), QString::fromUtf8("Código da OS\t15\tManutenção~Nº OS"),
                                 QString::fromUtf8("Data da solicitação\t10\tManutenção~Solicitação"),
                                 QString::fromUtf8("Data prevista entrada\t10\tManutenção~Prevista entrada"),
                                 QString::fromUtf8("Data entrada efetiva\t10\tManutenção~Entrada efetiva"),
                                 QString::fromUtf8("Data saída\t10\tManutenção~Saída"),
                                 QString::fromUtf8("Histórico\t30\tManutenção~Histórico resumo de intervenção"),
                                 QString::fromUtf8("Número de requisição\t8\tInsumos~Nº de requisição"),
                                 QString::fromUtf8("Data da requisição\t10\tInsumos~Requisição"),
                                 QString::fromUtf8("Data necessidade\t10\tInsumos~Necessidade"),
                                 QString::fromUtf8("Data reprogramada\t10\tInsumos~Reprogramada"),
                                 QString::fromUtf8("Data prevista entrega\t10\tInsumos~Prevista entrega"),
                                 QString::fromUtf8("Data entrega efetiva\t10\tInsumos~Entrega efetiva"),
                                 QString::fromUtf8("Data saída estoque\t10\tInsumos~Saída estoque"),
                                 QString::fromUtf8("Histórico resumo da requisição\t30\tInsumos~Histórico resumo da requisição"),
                                 QString::fromUtf8("Status do pedido\t20\tInsumos~Status do pedido")});
    grdProgramacao->setMultiSelect(true);
    grdProgramacao->setDataSource(&dtsProgramacao);
    // what each row is about stays in sight while the dates scroll sideways
    grdProgramacao->setFixedColumns(1);
    ui::events(grdProgramacao).onCalcCellColors.set([this](QWidget *, db::Field *campo, bool destacado, QFont &, QColor &, QBrush &fundo) {
        // A highlighted cell keeps the grid's own background so that the selection remains
        // visible.
        if (destacado || !campo)
            return;
        const QColor cor = CorDaCelula(campo);
        if (cor.isValid())
            fundo = QBrush(cor);
    });
    raiz->addWidget(grdProgramacao);
    // Stays disabled until a search returns at least one row.
    grdProgramacao->setEnabled(false);
    grdProgramacao->installEventFilter(this);
}

// The focus event is only observed and still goes on to the base class. The write runs under
// ExecutarProtegido because it can throw, for example on a conflict with another station, and
// exceptions must not travel through Qt's event dispatch.
bool TProgramacaoDeManutencao::eventFilter(QObject *objeto, QEvent *evento)
{
    // leaving the grid posts the row, as moving to another row does
    if (objeto == grdProgramacao && evento->type() == QEvent::FocusOut)
        ExecutarProtegido(this, QStringLiteral("TProgramacaoDeManutencao::grdProgramacaoExit"), [this] { GravarEdicaoGrade(*grdProgramacao); });
    return QWidget::eventFilter(objeto, evento);
}

// Two facts choose the colour: whether Classe is "1", and whether the column is editable. Class 1
// gives yellow or teal, other rows pale yellow or pale green, the editable colour being the first
// of each pair. An invalid colour leaves the background alone. Classe comes from the dataset's
// current record, so this relies on the grid having the painted row current.
QColor TProgramacaoDeManutencao::CorDaCelula(db::Field *campo) const
{
    if (!qryProgramacao.isActive() || qryProgramacao.isEmpty() || campo->fieldName() == u"Destino")
        return {};
    const bool forte = qryProgramacao.fieldByName(QStringLiteral("Classe")).asString() == u"1";
    const bool editavel = !campo->readOnly();
    if (forte)
        return editavel ? QColor(Qt::yellow) : QColor(0, 128, 128);
    return editavel ? QColor(255, 255, 225) : QColor(192, 220, 192);
}

void TProgramacaoDeManutencao::Pesquisar(const TCriterios &criterios, int tipo)
{
    TAmpulheta ampulheta;
    qryProgramacao.close();
    // Set between close and open because the afterOpen handler reads it to decide which fields are
    // editable.
    tipo_ = tipo;
    const TConsulta q = MontarConsulta(criterios);
    qryProgramacao.setSql(q.linhas);
    for (const auto &[nome, valor] : q.parametros)
        qryProgramacao.paramByName(nome).setValue(valor);
    qryProgramacao.open();
    grdProgramacao->setEnabled(!qryProgramacao.isEmpty());
    // The flags and remembered values belong to the previous result. After a new read the fields'
    // own old values are again the basis for detecting changes by others.
    osAlterada_ = requisicaoAlterada_ = false;
    osGravadas_.clear();
    requisicoesGravadas_.clear();
}

// A row may carry an order, a requisition or both. An order column needs NUMOS, a requisition
// column needs the requisition number; without that key there is no record for the update to
// address. Other columns pass, as nothing is written for them.
bool TProgramacaoDeManutencao::CampoTemTabelaRelacionada(const QString &campo) const
{
    if (CamposDaOS().contains(campo, Qt::CaseInsensitive))
        return !qryProgramacao.fieldByName(QStringLiteral("NUMOS")).isNull();
    if (campo.compare(kReprogramada, Qt::CaseInsensitive) == 0 || campo.compare(kStatusDoPedido, Qt::CaseInsensitive) == 0)
        return !qryProgramacao.fieldByName(QString::fromUtf8("Número de requisição")).isNull();
    return true;
}

// Refuses an edit by throwing before either flag is set, so a rejected value does not trigger a
// write. Typing an exit date in a row that has only a requisition fails at the first check.
void TProgramacaoDeManutencao::Validar(db::Field &campo)
{
    if (!CampoTemTabelaRelacionada(campo.fieldName()))
        throw EErro(QString::fromUtf8(kTabelaInexistente));
    // Once the requisition has a purchase order its rescheduled date is closed to edits, while the
    // status can still change. GravarRequisicao follows the same rule when it writes.
    if (campo.fieldName().compare(kReprogramada, Qt::CaseInsensitive) == 0
        && !qryProgramacao.fieldByName(QString::fromUtf8("Número do pedido")).isNull())
        throw EErro(QString::fromUtf8(kHaPedido));
    // The else branch covers the rescheduled date and the order status, the two editable columns
    // that are not the service order's.
    if (CamposDaOS().contains(campo.fieldName(), Qt::CaseInsensitive))
        osAlterada_ = true;
    else
        requisicaoAlterada_ = true;
}

// Runs from beforePost. When nothing was edited, or the window only consults, it returns and the
// post goes through without touching the database.
void TProgramacaoDeManutencao::AntesDeGravar()
{
    if (tipo_ == Consulta || qryProgramacao.isEmpty() || (!osAlterada_ && !requisicaoAlterada_))
        return;
    TAmpulheta ampulheta;
    db::Connection &c = *qryProgramacao.connection();
    // Both updates share this transaction, and the commit comes after the second. If the
    // requisition is refused, the changes made to the order in the same post are not committed.
    db::TransactionGuard t(c);
    if (osAlterada_ && GravaOS(tipo_))
        GravarOS();
    if (requisicaoAlterada_ && GravaRequisicao(tipo_))
        GravarRequisicao();
    t.commit();
    osAlterada_ = requisicaoAlterada_ = false;
}

void TProgramacaoDeManutencao::GravarOS()
{
    db::Dataset &d = qryProgramacao;
    db::Connection &c = *d.connection();
    // NUMOS is not null here: the order flag is set only after Validar has found the key in the
    // row.
    const int numos = d.fieldByName(QStringLiteral("NUMOS")).asInteger();
    QVariantList lidos;
    for (const QString &campo : CamposDaOS())
        lidos << d.fieldByName(campo).oldValue();
    // An order already written since the last search is compared with the values recorded at that
    // time, not with oldValue. If order 50 was read without an exit date and then given 10 May,
    // the next post must expect 10 May, whereas oldValue may still hold the empty date from the
    // search.
    lidos = osGravadas_.value(numos, lidos);
    // the row is held from here to the commit, and it must still be what was read
    Executar(c, QStringLiteral("update OSINTERNASM set NUMOS = NUMOS where NUMOS = :N"), {{"N", numos}});
    // Read after the self-assignment has locked the row, so no other station can change these
    // values between the comparison and the update. Reading first would leave that gap open.
    const QList<Linha> agora = Ler(c, QString::fromUtf8("select Previsão, Entrada, Saída, OBS from OSINTERNASM where NUMOS = :N"), {{"N", numos}});
    // No row means that the order was deleted after the search, which is reported in the same way
    // as a change.
    if (agora.isEmpty())
        throw EErro(QString::fromUtf8(kAlteradaPorOutra).arg(QStringLiteral("A OS ") + d.fieldByName(QString::fromUtf8("Código da OS")).asString()));
    // Listed in the order of CamposDaOS so that position i means the same column in all three
    // lists.
    const QVariantList gravados{Campo(agora.front(), "Previsão"), Campo(agora.front(), "Entrada"), Campo(agora.front(), "Saída"),
                                Campo(agora.front(), "OBS")};
    // Only the four columns written below are compared; a change elsewhere in the order does not
    // block the save. If Previsão was read as 10 May and is now 12 May, this throws before
    // anything is overwritten.
    for (int i = 0; i < gravados.size(); ++i)
        if (!Iguais(gravados.at(i), lidos.at(i)))
            throw EErro(QString::fromUtf8(kAlteradaPorOutra).arg(QStringLiteral("A OS ") + d.fieldByName(QString::fromUtf8("Código da OS")).asString()));
    QVariantList novos;
    for (const QString &campo : CamposDaOS())
        novos << ValorDoCampo(d.fieldByName(campo));
    // All four columns are written even when just one was edited, which is why all four had to
    // match above.
    Executar(c, QString::fromUtf8("update OSINTERNASM set Previsão=:Previsao, Entrada=:Entrada, Saída=:Saida, OBS=:OBS where NUMOS=:NUMOS"),
             {{"Previsao", novos.at(0)}, {"Entrada", novos.at(1)}, {"Saida", novos.at(2)}, {"OBS", novos.at(3)}, {"NUMOS", numos}});
    // an exit date closes the order: its pending services are handed on now, and taken back
    // when it is cleared, as the editor's save does
    TOS pendentes(nullptr, &c);
    // Both calls come after the update, so the new exit date is already stored, and they use the
    // same connection, which places their work inside the open transaction.
    pendentes.GerarServicosPreditivosDosPendentes(numos);
    pendentes.TransferirPendentesParaCorretiva(numos);
    osGravadas_.insert(numos, novos);
}

// Follows the pattern of GravarOS: lock the record, read it again, compare, then update. The
// difference is that a purchase order takes the rescheduled date out of both the comparison and
// the update.
void TProgramacaoDeManutencao::GravarRequisicao()
{
    db::Dataset &d = qryProgramacao;
    db::Connection &c = *d.connection();
    const db::Field &numero = d.fieldByName(QString::fromUtf8("Número de requisição"));
    if (!d.fieldByName(kStatusDoPedido).asString().trimmed().isEmpty() && numero.isNull())
        throw EErro(QString::fromUtf8(kSemRequisicao));
    // The number is the key of the update, so a row without a requisition has nothing to write.
    if (numero.isNull())
        return;
    const int requisicao = numero.asInteger();
    const bool comPedido = !d.fieldByName(QString::fromUtf8("Número do pedido")).isNull();
    // Status first, rescheduled date second; the comparisons and novos use the same positions.
    QVariantList lidos{d.fieldByName(kStatusDoPedido).oldValue(), d.fieldByName(kReprogramada).oldValue()};
    lidos = requisicoesGravadas_.value(requisicao, lidos);
    Executar(c, QString::fromUtf8("update Requisição set Número = Número where Número = :N"), {{"N", requisicao}});
    const QList<Linha> agora = Ler(c, QString::fromUtf8("select Situação, Reprogramada from Requisição where Número = :N"), {{"N", requisicao}});
    const QString qual = QString::fromUtf8("A requisição %1").arg(requisicao);
    // With a purchase order, a rescheduled date changed elsewhere does not count as a conflict,
    // because it will not be overwritten. Without one, both columns must match. A null status and
    // an empty one are equal, so that difference alone does not stop the save.
    if (agora.isEmpty() || !Iguais(Campo(agora.front(), "Situação"), lidos.at(0))
        || (!comPedido && !Iguais(Campo(agora.front(), "Reprogramada"), lidos.at(1))))
        throw EErro(QString::fromUtf8(kAlteradaPorOutra).arg(qual));
    // With a purchase order the date previously known is carried over, so the remembered list
    // keeps its two positions although only the status is written.
    const QVariantList novos{ValorDoCampo(d.fieldByName(kStatusDoPedido)), comPedido ? lidos.at(1) : ValorDoCampo(d.fieldByName(kReprogramada))};
    if (comPedido)
        Executar(c, QString::fromUtf8("update Requisição set Situação=:Situacao where Número=:N"), {{"Situacao", novos.at(0)}, {"N", requisicao}});
    else
        Executar(c, QString::fromUtf8("update Requisição set Situação=:Situacao, Reprogramada=:Reprogramada where Número=:N"),
                 {{"Situacao", novos.at(0)}, {"Reprogramada", novos.at(1)}, {"N", requisicao}});
    requisicoesGravadas_.insert(requisicao, novos);
}

TProgramacao::TProgramacao(int tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), tipo_(tipo)
{
    setObjectName(QStringLiteral("Programacao"));
    setWindowTitle(QString::fromUtf8("Programação"));
    for (db::Dataset *d : {&qryFiliais, &qryEquipamentos, &qrySetores}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    // An operator marked 'N' gets the branches reached through the locations assigned to them, and
    // one with free access gets them all. The distinct is needed because several locations may
    // lead to the same branch. AcessoLivre repeats the operator's own setting on each row.
    qryFiliais.setSql(QString::fromUtf8(
        "select distinct DESCFIL,FILIAL,AcessoLivre from (select f.DESCFIL,f.FILIAL,case when o.[Acesso livre a locais]='N' then 'N' else 'S' end as AcessoLivre "
        "from FILIAL f inner join LOCAL l on l.FILIAL=f.FILIAL inner join OPLOCAL ol on ol.LOCAL=l.LOCAL inner join OPERADOR o on o.NUMERO=ol.NUMERO "
        "where o.NOME=:Nome and o.[Acesso livre a locais]='N' union all select f.DESCFIL,f.FILIAL,case when o.[Acesso livre a locais]='N' then 'N' else 'S' end as AcessoLivre "
        "from FILIAL f inner join OPERADOR o on o.NOME=:Nome and o.[Acesso livre a locais]<>'N') t order by DESCFIL"));
    qryEquipamentos.setSql(QString::fromUtf8("select v.Descrição as DESCRICAO,e.PREFIXO from EQUIPSM e inner join Veículo v on e.Veículo = v.Veículo order by v.Descrição"));
    qrySetores.setSql(QString::fromUtf8("select distinct Setor from Requisição where Setor is not null order by Setor"));

    auto *raiz = new QVBoxLayout(this);
    auto *criterios = new QGridLayout;
    const auto rotulo = [this](const char *texto, QWidget *buddy) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(buddy);
        return l;
    };
    const auto combo = [this](const char *nome, bool editavel) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(editavel);
        // Text typed into an editable list is kept as text and is not added as a new item.
        if (editavel)
            c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    edtFilial = new QLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaximumWidth(60);
    cbxFilial = combo("cbxFilial", true);
    edtEquipamento = new QLineEdit(this);
    edtEquipamento->setObjectName(QStringLiteral("edtEquipamento"));
    edtEquipamento->setMaximumWidth(100);
    cbxEquipamento = combo("cbxEquipamento", true);
    cbxSetor = combo("cbxSetor", true);
    edtRequisicao = new QLineEdit(this);
    edtRequisicao->setObjectName(QStringLiteral("edtRequisicao"));
    edtRequisicao->setMaximumWidth(100);
    cbxItens = combo("cbxItens", false);
    // The position of each item is its value: Criterios passes the index on, and MontarConsulta
    // compares it with the enumeration. The items must keep that order.
    cbxItens->addItems({QStringLiteral("Todos com e sem OS"), QStringLiteral("Todos com OS"), QString::fromUtf8("Só com OS preventiva"),
                        QString::fromUtf8("Só com OS corretivas")});
    cbxSubtipo = combo("cbxSubtipo", false);
    cbxSubtipo->addItems({QStringLiteral("Todos"), QStringLiteral("Regular"), QString::fromUtf8("Pré-uso")});
    dtpDataIni = new TCampoDeData(this);
    dtpDataIni->setObjectName(QStringLiteral("dtpDataIni"));
    // Goes back to the first of the month: on the 17th it adds 1 - 17 = -16 days.
    dtpDataIni->setDate(QDate::currentDate().addDays(1 - QDate::currentDate().day()));
    dtpDataFim = new TCampoDeData(this);
    dtpDataFim->setObjectName(QStringLiteral("dtpDataFim"));
    dtpDataFim->setDate(QDate::currentDate());
    cbxPeriodo = combo("cbxPeriodo", false);
    // The index selects the date expression in MontarConsulta, so the five items must follow the
    // order of its array.
    cbxPeriodo->addItems({QString::fromUtf8("Solicitação"), QString::fromUtf8("Previsão de entrada"), QStringLiteral("Entrada efetiva"),
                          QString::fromUtf8("Saída"), QStringLiteral("Necessidade/Reprogramada")});
    lblSetor = rotulo("Setor (Req. sem OS)", cbxSetor);
    lblSubtipo = rotulo("Subtipo (OS)", cbxSubtipo);
    criterios->addWidget(rotulo("Filial", edtFilial), 0, 0);
    criterios->addWidget(edtFilial, 0, 1);
    criterios->addWidget(cbxFilial, 0, 2);
    criterios->addWidget(rotulo("Equipamento", edtEquipamento), 1, 0);
    criterios->addWidget(edtEquipamento, 1, 1);
    criterios->addWidget(cbxEquipamento, 1, 2);
    criterios->addWidget(lblSetor, 2, 0);
    criterios->addWidget(cbxSetor, 2, 1, 1, 2);
    criterios->addWidget(rotulo("Requisição", edtRequisicao), 3, 0);
    criterios->addWidget(edtRequisicao, 3, 1);
    criterios->addWidget(rotulo("Itens", cbxItens), 0, 3);
    criterios->addWidget(cbxItens, 0, 4);
    criterios->addWidget(lblSubtipo, 1, 3);
    criterios->addWidget(cbxSubtipo, 1, 4);
    criterios->addWidget(rotulo("Data inicial", dtpDataIni), 2, 3);
    criterios->addWidget(dtpDataIni, 2, 4);
    criterios->addWidget(rotulo("Data final", dtpDataFim), 3, 3);
    criterios->addWidget(dtpDataFim, 3, 4);
    criterios->addWidget(rotulo("Selecionar período por", cbxPeriodo), 4, 3);
    criterios->addWidget(cbxPeriodo, 4, 4);
    criterios->setColumnStretch(2, 1);
    raiz->addLayout(criterios);
    Programacao = new TProgramacaoDeManutencao(this);
    raiz->addWidget(Programacao, 1);
    auto *barra = new QHBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnImprimir = new QPushButton(QString::fromUtf8("Imprimir programação"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    barra->addWidget(btnImprimir);
    barra->addStretch();
    barra->addWidget(btnPesquisar);
    barra->addWidget(btnFechar);
    raiz->addLayout(barra);
    resize(1000, 560);

    // Wraps a handler so that the exceptions it throws, such as the invalid branch in Pesquisar,
    // are dealt with under the handler's name instead of reaching Qt.
    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TProgramacao::") + QString::fromLatin1(nome), f);
    };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("btnPesquisarClick", [this] { Pesquisar(); }));
    connect(btnImprimir, &QPushButton::clicked, this, protegido("lblImprimirClick", [this] {
                // Before a first open there is no result to print, so the click does nothing.
                if (Programacao->qryProgramacao.isActive())
                    ImprimirLista(QString::fromUtf8("Programação de manutenção"), Programacao->qryProgramacao);
            }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(cbxItens, &QComboBox::currentIndexChanged, this, [this] { AjustarItens(); });
    // a code and its description move together
    const auto parear = [this, protegido](QLineEdit *codigo, QComboBox *descricao, const char *nome) {
        // Looks the code up in the list's item data, ignoring case. An unknown code clears the
        // description but stays in the edit, so it is still used as a criterion.
        connect(codigo, &QLineEdit::editingFinished, this, protegido(nome, [codigo, descricao] {
                    const int i = codigo->text().trimmed().isEmpty() ? -1 : descricao->findData(codigo->text().trimmed(), Qt::UserRole, Qt::MatchFixedString);
                    descricao->setCurrentIndex(i);
                    if (i < 0)
                        descricao->setEditText({});
                }));
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // selecting a description from the code does not write back to the code.
        connect(descricao, &QComboBox::activated, this, [codigo, descricao] { codigo->setText(descricao->currentData().toString()); });
    };
    parear(edtFilial, cbxFilial, "edtFilialExit");
    parear(edtEquipamento, cbxEquipamento, "edtEquipamentoExit");

    InicializarCustomizacao();
    if (ModuloDados) {
        qryFiliais.paramByName(QStringLiteral("Nome")).setValue(ModuloDados->ObterNomeOperador());
        qryFiliais.open();
        // The first row is enough because the setting belongs to the operator. With no rows the
        // access counts as restricted and the list of branches is empty, so Pesquisar refuses any
        // branch.
        acessoLivre_ = !qryFiliais.isEmpty() && qryFiliais.fieldByName(QStringLiteral("AcessoLivre")).asString() == u"S";
        for (qryFiliais.first(); !qryFiliais.eof(); qryFiliais.next()) {
            const QString filial = qryFiliais.fieldByName(QStringLiteral("FILIAL")).asString().trimmed();
            // The codes are trimmed before the comparison, so two rows whose codes differ only in
            // surrounding spaces or case add one item.
            if (filiais_.contains(filial, Qt::CaseInsensitive))
                continue;
            filiais_ << filial;
            cbxFilial->addItem(qryFiliais.fieldByName(QStringLiteral("DESCFIL")).asString(), filial);
        }
        qryEquipamentos.open();
        for (qryEquipamentos.first(); !qryEquipamentos.eof(); qryEquipamentos.next())
            cbxEquipamento->addItem(qryEquipamentos.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                    qryEquipamentos.fieldByName(QStringLiteral("PREFIXO")).asString());
        qrySetores.open();
        for (qrySetores.first(); !qrySetores.eof(); qrySetores.next())
            cbxSetor->addItem(qrySetores.fieldByName(QStringLiteral("Setor")).asString());
        // Qt selects the first item when an empty combo box is filled. Without this reset the
        // first sector would silently become a filter, since Criterios reads the displayed text.
        for (QComboBox *c : {cbxFilial, cbxEquipamento, cbxSetor}) {
            c->setCurrentIndex(-1);
            c->setEditText({});
        }
        // The section is the object name up to the first underscore, so "Programacao" and a name
        // such as "Programacao_1" share the same saved criteria.
        criterios_ = std::make_unique<settings::FormStorage>(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")),
                                                             objectName().section(u'_', 0, 0));
        // Runs after the lists are filled, because it has to find the saved codes in them.
        LerCriterios();
        // once with no criteria: no rows
        TCriterios nenhum;
        // The start lies one day after the end, so the range matches nothing and the grid opens
        // with its columns but no rows. Equal dates would not do, because MontarConsulta extends
        // the end to the last moment of its day.
        nenhum.dataIni = QDate(1, 1, 2);
        nenhum.dataFim = QDate(1, 1, 1);
        Programacao->Pesquisar(nenhum, tipo_);
    }
    AjustarItens();
}

TProgramacao::~TProgramacao() = default;

void TProgramacao::showEvent(QShowEvent *evento)
{
    TJanela::showEvent(evento);
    AjustarItens();
}

// Enables the sector or the subtype, whichever MontarConsulta will use for the selected kind of
// rows. The disabled control keeps its value, and the query ignores it. No selection, index -1, is
// treated like the first item, as in Criterios.
void TProgramacao::AjustarItens()
{
    const bool semOS = cbxItens->currentIndex() <= TodosComESemOS;
    lblSetor->setEnabled(semOS);
    cbxSetor->setEnabled(semOS);
    lblSubtipo->setEnabled(!semOS);
    cbxSubtipo->setEnabled(!semOS);
}

// Reads the controls without refusing anything; values that cannot be used become "no filter".
TCriterios TProgramacao::Criterios() const
{
    TCriterios c;
    c.periodo = std::max(0, cbxPeriodo->currentIndex());
    c.dataIni = dtpDataIni->date();
    c.dataFim = dtpDataFim->date();
    c.filial = edtFilial->text().trimmed();
    bool ok = false;
    // Text that is not a whole number, such as "12a", or one too large for an int becomes 0, and
    // the search then covers all requisitions.
    c.requisicao = edtRequisicao->text().trimmed().toInt(&ok);
    if (!ok)
        c.requisicao = 0;
    c.equipamento = edtEquipamento->text().trimmed();
    c.setor = cbxSetor->currentText().trimmed();
    c.itens = std::max(0, cbxItens->currentIndex());
    c.subtipo = cbxSubtipo->currentText();
    return c;
}

// An operator without free access must name one of their branches; leaving it blank is refused
// too, as it would search all of them. With free access a blank branch is allowed. The criteria
// are saved before the search, so they are kept even if the query fails.
void TProgramacao::Pesquisar()
{
    const TCriterios c = Criterios();
    if (!acessoLivre_ && !filiais_.contains(c.filial, Qt::CaseInsensitive))
        throw EErro(QString::fromUtf8("Filial inválida ou indefinida"));
    GravarCriterios();
    Programacao->Pesquisar(c, tipo_);
}

void TProgramacao::LerCriterios()
{
    if (!criterios_)
        return;
    // A missing or unreadable date yields an invalid QDate, and the default set in the constructor
    // then stays: first of the month for the start, today for the end.
    const QDate ini = QDate::fromString(criterios_->readText(QStringLiteral("DataIni")), Qt::ISODate);
    const QDate fim = QDate::fromString(criterios_->readText(QStringLiteral("DataFim")), Qt::ISODate);
    if (ini.isValid())
        dtpDataIni->setDate(ini);
    if (fim.isValid())
        dtpDataFim->setDate(fim);
    edtEquipamento->setText(criterios_->readText(QStringLiteral("Equipamento")));
    edtFilial->setText(criterios_->readText(QStringLiteral("Filial")));
    edtRequisicao->setText(criterios_->readText(QString::fromUtf8("Requisição")));
    // Keeps a stored index within the list: -1 becomes 0, and a number beyond the end becomes
    // PorNecessidade.
    cbxPeriodo->setCurrentIndex(std::clamp(criterios_->readInteger(QStringLiteral("Periodo"), 0), 0, int(PorNecessidade)));
    // Setting the text from code does not emit editingFinished, so the matching descriptions have
    // to be selected here.
    for (auto [codigo, descricao] : {std::pair{edtFilial, cbxFilial}, std::pair{edtEquipamento, cbxEquipamento}}) {
        const int i = codigo->text().isEmpty() ? -1 : descricao->findData(codigo->text(), Qt::UserRole, Qt::MatchFixedString);
        descricao->setCurrentIndex(i);
        if (i < 0)
            descricao->setEditText({});
    }
}

// Saves what LerCriterios restores, with dates in ISO form so that they read back whatever the
// regional settings. Sector, kind of items and subtype are not kept and start at their defaults in
// each new window.
void TProgramacao::GravarCriterios()
{
    if (!criterios_)
        return;
    criterios_->writeText(QStringLiteral("DataIni"), dtpDataIni->date().toString(Qt::ISODate));
    criterios_->writeText(QStringLiteral("DataFim"), dtpDataFim->date().toString(Qt::ISODate));
    criterios_->writeText(QStringLiteral("Equipamento"), edtEquipamento->text().trimmed());
    criterios_->writeText(QStringLiteral("Filial"), edtFilial->text().trimmed());
    criterios_->writeText(QString::fromUtf8("Requisição"), edtRequisicao->text().trimmed());
    criterios_->writeInteger(QStringLiteral("Periodo"), cbxPeriodo->currentIndex());
}

void AbrirProgramacao(int tipo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TProgramacao(tipo, ui::mainWindow(), std::move(solicitante)));
}

}
