/*
 * Turns bought tyres into tyres in stock and keeps the accumulated marks of a tyre from running
 * backwards. The entry form hands its queries and texts to TEntradaDaCompra and overrides three
 * hooks: which purchase rows were chosen, which columns are typed and how one item is written.
 * That write goes through IncluirPneusDaCompra, which checks the whole list before it inserts. The
 * mark form shows tyres as master and marks as detail: beforePost opens a transaction, holds the
 * tyre and calls VerificarMarcacaoDePneu, afterPost commits, and Desfazer drops the transaction
 * when something fails.
 */
#include "fleet/pneus/entrada/PneuEntrada.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "fleet/os/AcessoDaOS_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace os_detalhe;

// An item counts as a tyre by its product (e_Pneu) or by its product type, so a product without a
// type still qualifies through the first. It leaves the list as soon as one PneuHis row carries
// its ID_ITEM. LOCAL is the item's own place when filled, else that of the note: an empty LOCALIT
// on a note of place 01 gives 01.
QString TPneuEntrada::ConsultaDasCompras()
{
    return QString::fromUtf8(
        "select DOCPAG.DATENT, DOCPAG.NUMINT, DOCPAG.CODDOC, DOCPAG.NUMDOC, DOCPAG.SERDOC, DOCPAG.Historico, DOCPAGIT.NUMREF, REF.IDENT, "
        "DOCPAGIT.Qtde, case when coalesce(DOCPAGIT.LOCALIT, '') = '' then DOCPAG.LOCAL else DOCPAGIT.LOCALIT end as LOCAL, DOCPAGIT.ID_ITEM\n"
        "from DOCPAG inner join DOCPAGIT on DOCPAGIT.NUMINT = DOCPAG.NUMINT\n"
        "inner join REF on REF.NUMREF = DOCPAGIT.NUMREF\n"
        "left outer join TIPREF on TIPREF.TIPREF = REF.TIPREF\n"
        "where DOCPAG.DATENT is not null and DOCPAG.DATENT > :DATENT\n"
        "and (REF.e_Pneu = 'S' or TIPREF.Tipo = 'Pneu')\n"
        "and not exists (select 1 from PneuHis where PneuHis.ID_DOCPAGIT = DOCPAGIT.ID_ITEM)\n"
        "order by DOCPAG.DATENT, DOCPAGIT.ID_ITEM");
}

// The preview query asks for rows whose tyre key is null, which no stored tyre has, so it opens
// empty and serves only to give the preview its columns.
TPneuEntrada::TPneuEntrada(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEntradaDaCompra(dono, std::move(solicitante),
                       {QStringLiteral("PneuEntrada"), QStringLiteral("Pneu: Entrada"), QStringLiteral("qryPneusPrevia"), QStringLiteral("grdPneusPrevia"),
                        QStringLiteral("Pneu"), QString::fromUtf8("Informar os códigos dos pneus para as notas selecionadas"),
                        QStringLiteral("Incluir os pneus acima"),
                        QString::fromUtf8("Os pnues comprados não foram registrados para controle individual. Abandonar inclusão?")},
                       ConsultaDasCompras(),
                       QString::fromUtf8("select PNEU.ID_Pneu, PNEU.NUMREF, PNEU.LocalDeEstoque, PNEU.Código, PNEU.Situação, PNEU.Série, "
                                         "PNEU.Posição, PNEU.Acumulado, PNEU.Eixo, PNEU.Veículo, PneuHis.Histórico, PneuHis.ID_DOCPAGIT "
                                         "from PNEU left outer join PneuHis on PneuHis.ID_Pneu = PNEU.ID_Pneu where PNEU.ID_Pneu is null"))
{
    // LinhasEscolhidas reads this selection, so several items can be included in one go.
    grdCompras->setMultiSelect(true);
    // The field names here must stay those of CamposDaLinha, since these are the columns the user
    // types in.
    grdPrevia->setSelected({QString::fromUtf8("Código\t8\tCódigo"), QString::fromUtf8("Série\t25\tNúmero de série"),
                            QString::fromUtf8("Histórico\t40\tHistórico")});
    // one preview row per tyre bought: they are typed, never added or deleted
    grdPrevia->PermiteIncluirExcluir = false;
    // Virtual calls made from this body reach the overrides below; during the base constructor
    // they would not.
    Iniciar();
}

// Throws instead of returning an empty list, so a caller that gets a result has at least one row
// to work on.
QList<int> TPneuEntrada::LinhasEscolhidas()
{
    const QList<int> linhas = grdCompras->selectedRows();
    if (!qryCompras.isActive() || qryCompras.isEmpty() || linhas.isEmpty())
        throw EErro(QString::fromUtf8("Não há nenhuma nota de compra selecionada"));
    return linhas;
}

// The order is a contract with IncluirItem, which reads the values by position: 0 code, 1 serial
// number, 2 history.
QStringList TPneuEntrada::CamposDaLinha() const
{
    return {QString::fromUtf8("Código"), QString::fromUtf8("Série"), QString::fromUtf8("Histórico")};
}

// A row shorter than three values yields empty strings from value(): an empty code is refused
// further on, while an empty serial number or history is stored as null.
void TPneuEntrada::IncluirItem(db::Connection &conexao, int item, const QVariant &produto, const QVariant &local, const QList<QStringList> &linhas)
{
    QList<TPneuComprado> pneus;
    for (const QStringList &l : linhas)
        pneus << TPneuComprado{l.value(0), l.value(1), l.value(2)};
    IncluirPneusDaCompra(conexao, item, produto, local, pneus);
}

// Works in two passes, checks and then inserts, and returns the new keys in the order of `pneus`.
// It neither commits nor rolls back, so after an exception the caller must undo its transaction.
QList<int> IncluirPneusDaCompra(db::Connection &conexao, int itemDaCompra, const QVariant &produto, const QVariant &local,
                                const QList<TPneuComprado> &pneus)
{
    // the item is held for this transaction, so a second workstation including it waits and then finds it linked
    if (Executar(conexao, QStringLiteral("update DOCPAGIT set ID_ITEM = ID_ITEM where ID_ITEM = :Item"), {{"Item", itemDaCompra}}) != 1)
        throw EErro(QString::fromUtf8("O item %1 da nota não existe mais.").arg(itemDaCompra));
    // One linked row is enough to refuse, so the tyres of an item must come in a single call:
    // after registering 2 of 4, a second call for the other 2 would throw.
    if (Valor(conexao, QStringLiteral("select count(*) from PneuHis where ID_DOCPAGIT = :Item"), {{"Item", itemDaCompra}}).toInt() > 0)
        throw EErro(QString::fromUtf8("Os pneus do item %1 da nota já foram registrados.").arg(itemDaCompra));
    // the code keys the tyre's running, its lookups and its marks
    QSet<QString> codigos;
    // The whole list is checked before the first insert, so a bad code in the last row is reported
    // before any tyre is written.
    for (const TPneuComprado &p : pneus) {
        const QString codigo = p.codigo.trimmed();
        if (codigo.isEmpty())
            throw EErro(QString::fromUtf8("É preciso informar o código de cada pneu."));
        // The length is taken after trimming, so "AB1234" with spaces around it passes and
        // "AB12345" does not.
        if (codigo.size() > 6)
            throw EErro(QString::fromUtf8("O código do pneu %1 tem mais de 6 caracteres.").arg(codigo));
        // The set compares in upper case, so "ab12" and "AB12" in one run clash. The query then
        // looks among stored tyres; a scrapped or written-off tyre leaves its code free. A null
        // situation is turned into '' because null in a `not in` test would drop the row and let a
        // live tyre's code be used twice.
        if (codigos.contains(codigo.toUpper())
            || Valor(conexao, QString::fromUtf8("select count(*) from PNEU where Código = :C and coalesce(Situação, '') not in ('Sucata', 'Baixado')"),
                     {{"C", codigo}})
                       .toInt()
                   > 0)
            throw EErro(QString::fromUtf8("Já existe um pneu com o código %1.").arg(codigo));
        codigos.insert(codigo.toUpper());
    }
    // Written both as the tyre's situation and as the operation of its first history row, so the
    // two agree.
    const QString situacao = QStringLiteral("Estoque");
    // The server's date keeps workstations with different clocks in step; the local date serves
    // only without ModuloDados. The time is midnight.
    const QDateTime hoje(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate(), QTime(0, 0));
    // Blank text becomes null, other text is stored trimmed.
    const auto texto = [](const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); };
    QList<int> novos;
    Insercoes novas(conexao);
    for (const TPneuComprado &p : pneus) {
        // The tyre goes first because its history row needs the new key.
        const int id = novas
                           .Inserir(QStringLiteral("PNEU"), QStringLiteral("ID_Pneu"),
                                    {{QStringLiteral("NUMREF"), produto},
                                     {QString::fromUtf8("Código"), p.codigo.trimmed()},
                                     {QStringLiteral("LocalDeEstoque"), local},
                                     {QString::fromUtf8("Série"), texto(p.serie)},
                                     {QString::fromUtf8("Situação"), situacao}})
                           .toInt();
        // ID_DOCPAGIT is the link that takes the item out of ConsultaDasCompras and makes a second
        // inclusion fail the count above.
        novas.Inserir(QStringLiteral("PneuHis"), QStringLiteral("ID_PneuHis"),
                      {{QStringLiteral("ID_Pneu"), id},
                       {QStringLiteral("Data"), hoje},
                       {QString::fromUtf8("Operação"), situacao},
                       {QString::fromUtf8("Histórico"), texto(p.historico)},
                       {QStringLiteral("ID_DOCPAGIT"), itemDaCompra}});
        novos << id;
    }
    return novos;
}

// Compares the new value with the lowest later mark and the highest earlier one. With 1000 before
// and 5000 after, 3000 passes, 5200 fails the first test and 900 the second; 1000 and 5000
// themselves pass, since equal values are allowed. Marks at exactly the same moment are not
// compared.
void VerificarMarcacaoDePneu(db::Connection &conexao, const QString &codigo, const QVariant &marca, const QDateTime &data, double acumulado)
{
    // Without a date there is no earlier or later, and neither query below could find a mark to
    // compare with.
    if (!data.isValid())
        throw EErro(QString::fromUtf8("É preciso informar a data da marcação."));
    // A new mark has no key, and `<>` against null would exclude every row; -1 keeps the
    // comparison working. For an edited mark its own key leaves its stored value out of the check.
    const QVariant propria = marca.isNull() ? QVariant(-1) : marca;
    const QVariant depois = Valor(conexao,
                                  QStringLiteral("select min(Acumulado) from RegMarcSub where Subconjunto = :C and Tipo = 'P' and Id_RegMarcSub <> :M "
                                                 "and Data > :D"),
                                  {{"C", codigo}, {"M", propria}, {"D", data}});
    // min() gives null when no later mark exists, and then there is no upper limit.
    if (!depois.isNull() && depois.toDouble() < acumulado)
        throw EErro(QString::fromUtf8("O acumulado %1 é maior que o de uma marcação posterior do pneu %2 (%3).")
                        .arg(acumulado)
                        .arg(codigo)
                        .arg(depois.toDouble()));
    const QVariant antes = Valor(conexao,
                                 QStringLiteral("select max(Acumulado) from RegMarcSub where Subconjunto = :C and Tipo = 'P' and Id_RegMarcSub <> :M "
                                                "and Data < :D"),
                                 {{"C", codigo}, {"M", propria}, {"D", data}});
    // Likewise, the first mark of a tyre has no lower limit.
    if (!antes.isNull() && antes.toDouble() > acumulado)
        throw EErro(QString::fromUtf8("O acumulado %1 é menor que o de uma marcação anterior do pneu %2 (%3).")
                        .arg(acumulado)
                        .arg(codigo)
                        .arg(antes.toDouble()));
}

// The handlers are set and the widgets built before the queries open at the end, because the
// scroll handler reads edtPneu.
TPneuAcumuladoEdicao::TPneuAcumuladoEdicao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("PneuAcumuladoEdicao"));
    setWindowTitle(QString::fromUtf8("Pneu: Edição de marcação de acumulado"));
    if (ModuloDados)
        for (db::Dataset *d : {&qryPneus, &qryRegMarcSub})
            d->setConnection(&ModuloDados->Empresa);
    // The tyre list is only for finding a tyre; the marks below it are what can be edited.
    qryPneus.setLockType(db::LockType::ReadOnly);
    qryPneus.setSql(QString::fromUtf8("select PNEU.ID_Pneu as Id_Pneu, PNEU.Código as Codigo, EQUIPSM.PREFIXO as Equipamento, PNEU.OBS, "
                                      "PNEU.LocalDeEstoque, PNEU.AcumuladoUnid, REF.Medida, PNEU.Série as Serie from PNEU "
                                      "left outer join REF on REF.NUMREF = PNEU.NUMREF "
                                      "left outer join EQUIPSM on EQUIPSM.Veículo = PNEU.Veículo order by PNEU.Código"));
    qryRegMarcSub.setLockType(db::LockType::Optimistic);
    qryRegMarcSub.setSql(QStringLiteral("select * from RegMarcSub where Subconjunto= :CODIGO and Tipo='P' order by Data desc,Id_RegMarcSub desc"));
    // The marks follow the current tyre, whose code fills :CODIGO.
    qryRegMarcSub.setMasterSource(&dtsPneus);
    qryRegMarcSub.setTag(-1);
    qryRegMarcSub.beforePost.set([this](db::Dataset &d) {
        const QString codigo = qryPneus.fieldByName(QStringLiteral("Codigo")).asString();
        // The code is taken from the current tyre on each post, so a mark cannot be stored under
        // another one.
        d.fieldByName(QStringLiteral("Subconjunto")).setValue(codigo);
        // a mark added here is a tyre's, so it stays in the list
        if (d.fieldByName(QStringLiteral("Tipo")).asString().trimmed().isEmpty())
            d.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("P"));
        // one transaction per mark: the tyre's marks are held and checked, then this one written
        db::Connection &c = *d.connection();
        // A transaction left by an earlier failed post must go first; otherwise inTransaction()
        // would be true and this mark would join it.
        Desfazer();
        // When someone else already holds a transaction, none is begun here, so afterPost commits
        // nothing and the outcome is left to its owner.
        if (!c.inTransaction()) {
            transacao_ = std::make_unique<db::TransactionGuard>(c);
            // a write the dataset leaves undone (it failed) is rolled back once control is back
            QTimer::singleShot(0, this, [this] { Desfazer(); });
        }
        try {
            // Changes nothing but holds the tyre's row, so two workstations marking the same tyre
            // are checked one after the other and not against the same old marks.
            Executar(c, QString::fromUtf8("update PNEU set Código = Código where Código = :C"), {{"C", codigo}});
            VerificarMarcacaoDePneu(c, codigo, d.fieldByName(QStringLiteral("Id_RegMarcSub")).value(), d.fieldByName(QStringLiteral("Data")).asDateTime(),
                                    d.fieldByName(QStringLiteral("Acumulado")).asFloat());
        } catch (...) {
            // Released at once, so the tyre is not held until the timer fires.
            Desfazer();
            throw;
        }
    });
    qryRegMarcSub.afterPost.set([this](db::Dataset &) {
        // The guard leaves the member before the commit, so the pending timer finds nothing to
        // undo.
        if (transacao_) {
            auto t = std::move(transacao_);
            t->commit();
        }
    });
    // Moving through the list by hand keeps the box marked only while its text is exactly the
    // current code.
    qryPneus.afterScroll.chain([this](db::Dataset &d) {
        if (d.isActive() && !d.isEmpty())
            MarcarBusca(edtPneu->text() == d.fieldByName(QStringLiteral("Codigo")).asString());
    });

    auto *raiz = new QVBoxLayout(this);
    auto *busca = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Pneu:"), this);
    edtPneu = new QLineEdit(this);
    edtPneu->setObjectName(QStringLiteral("edtPneu"));
    rotulo->setBuddy(edtPneu);
    busca->addWidget(rotulo);
    busca->addWidget(edtPneu, 1);
    raiz->addLayout(busca);
    grdSubconjuntos = new ui::DatasetGrid(this);
    grdSubconjuntos->setObjectName(QStringLiteral("grdSubconjuntos"));
    grdSubconjuntos->setSelected({QStringLiteral("Id_Pneu\t6\tID"), QString::fromUtf8("Codigo\t8\tCódigo"), QStringLiteral("Medida\t15\tMedida"),
                                  QStringLiteral("Serie\t20\tSerie"), QStringLiteral("Equipamento\t10\tEquipamento atual"),
                                  QStringLiteral("AcumuladoUnid\t6\tUnidade"), QStringLiteral("LocalDeEstoque\t5\tLocal"), QStringLiteral("OBS\t30\tOBS")});
    grdSubconjuntos->setDataSource(&dtsPneus);
    raiz->addWidget(grdSubconjuntos, 1);
    raiz->addWidget(new QLabel(QString::fromUtf8("Registros de marcações"), this));
    grdRegMarcSub = new TGradeEdicao(this);
    grdRegMarcSub->setObjectName(QStringLiteral("grdRegMarcSub"));
    grdRegMarcSub->setSelected({QStringLiteral("Acumulado\t12\tAcumulado"), QString::fromUtf8("Operação\t20\tOperação"), QStringLiteral("Data\t16\tData"),
                                QStringLiteral("Tabela\t15\tTabela"), QStringLiteral("Id_Tabela\t8\tId. da tabela")});
    grdRegMarcSub->setDataSource(&dtsRegMarcSub);
    grdRegMarcSub->installEventFilter(this);
    raiz->addWidget(grdRegMarcSub, 1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    raiz->addWidget(btnFechar, 0, Qt::AlignHCenter);
    resize(640, 520);

    connect(edtPneu, &QLineEdit::textChanged, this, Protegido(this, QStringLiteral("TPneuAcumuladoEdicao::edtPneuChange"), [this] { edtPneuChange(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    InicializarCustomizacao();
    if (ModuloDados) {
        // The master opens first, so the marks have a current tyre to follow.
        qryPneus.open();
        qryRegMarcSub.open();
    }
    edtPneu->setFocus();
}

// Destroying a guard that was not committed rolls it back; with none held, as after a successful
// post, this does nothing.
void TPneuAcumuladoEdicao::Desfazer()
{
    transacao_.reset();
}

void TPneuAcumuladoEdicao::MarcarBusca(bool encontrado)
{
    encontrado_ = encontrado;
    QPalette p = edtPneu->palette();
    // Both colours come from the form's palette, not from the box's, which this method itself
    // changes.
    p.setColor(QPalette::Base, encontrado ? palette().color(QPalette::Base) : palette().color(QPalette::Inactive, QPalette::Window));
    edtPneu->setPalette(p);
}

void TPneuAcumuladoEdicao::edtPneuChange()
{
    if (!qryPneus.isActive())
        return;
    // A partial match counts: typing "12" may land on "1234". The scroll handler then marks the
    // box as not found, as the texts differ, and this later call sets it to the result of the
    // search.
    MarcarBusca(qryPneus.locate(QStringLiteral("Codigo"), edtPneu->text(), int(db::LocateOption::CaseInsensitive) | int(db::LocateOption::PartialKey)));
}

void TPneuAcumuladoEdicao::grdGravar()
{
    // a refused mark shows why and stays pending in the grid
    ExecutarProtegido(this, QStringLiteral("TPneuAcumuladoEdicao::grdGravar"), [this] {
        try {
            GravarEdicaoGrade(*grdRegMarcSub);
        } catch (...) {
            // The post can fail after beforePost began the transaction. It is undone here, and the
            // error goes on to ExecutarProtegido, which reports it.
            Desfazer();
            throw;
        }
    });
}

// The event is passed on after the post, so the grid still handles its own loss of focus.
bool TPneuAcumuladoEdicao::eventFilter(QObject *objeto, QEvent *evento)
{
    // leaving the marks posts the one being typed
    if (objeto == grdRegMarcSub && evento->type() == QEvent::FocusOut)
        grdGravar();
    return TJanela::eventFilter(objeto, evento);
}

// The requester is moved into the form, so the caller's pointer is empty afterwards.
void AbrirPneuEntrada(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TPneuEntrada(ui::mainWindow(), std::move(solicitante)));
}

void AbrirPneuAcumuladoEdicao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TPneuAcumuladoEdicao(ui::mainWindow(), std::move(solicitante)));
}
