/*
 * Turns purchase lines of subassembly products into individual subassemblies, and lets the
 * accumulated marks of existing ones be corrected. In the purchase form, what the user types in
 * the preview reaches IncluirItem as lists of strings in the order of CamposDaLinha, becomes
 * TUnidadeComprada values and goes to IncluirSubconjuntosDaCompra. That function writes the
 * purchase line's key into the first history row, and that key takes the line out of
 * ConsultaDasCompras. The marks form pairs a read-only list of subassemblies with an editable
 * detail list that follows its current row.
 */
#include "fleet/subconjuntos/SubconjuntoEntrada.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "fleet/os/AcessoDaOS_p.h"
#include "fleet/subconjuntos/HistoricoDoSubconjunto.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

using namespace os_detalhe;

QString TSubconjuntoEntrada::ConsultaDasCompras()
{
    // The left join with the null test keeps lines that no history row points to. The date test is
    // strict, so a note dated exactly :DATENT is left out. LOCAL is the line's own place when
    // filled, otherwise the note's: LOCALIT '' with DOCPAG.LOCAL 'A1' gives 'A1'.
    return QString::fromUtf8(
        "select DOCPAG.DATENT, DOCPAG.NUMINT, DOCPAG.CODDOC, DOCPAG.NUMDOC, DOCPAG.SERDOC, DOCPAG.Historico, DOCPAGIT.NUMREF, DOCPAGIT.Qtde, "
        "DOCPAGIT.ID_ITEM, REF.IDENT, case when coalesce(DOCPAGIT.LOCALIT, '') = '' then DOCPAG.LOCAL else DOCPAGIT.LOCALIT end as LOCAL\n"
        "from DOCPAG inner join DOCPAGIT on DOCPAGIT.NUMINT = DOCPAG.NUMINT\n"
        "inner join REF on REF.NUMREF = DOCPAGIT.NUMREF\n"
        "inner join TIPREF on TIPREF.TIPREF = REF.TIPREF\n"
        "left outer join SubconjHis on SubconjHis.ID_DOCPAGIT = DOCPAGIT.ID_ITEM\n"
        "where SubconjHis.ID_DOCPAGIT is null and DOCPAG.DATENT is not null and DOCPAG.DATENT > :DATENT\n"
        "and TIPREF.Tipo = 'Subconjunto' and DOCPAG.Tipo = 'Entrada'\n"
        "order by DOCPAG.DATENT");
}

// The preview's query asks for a null key, so it brings the columns of SUBCONJSM plus the history
// text and no rows; its rows are typed, not read. ConsultaDasCompras is static because it is
// called before this object exists.
TSubconjuntoEntrada::TSubconjuntoEntrada(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEntradaDaCompra(dono, std::move(solicitante),
                       {QStringLiteral("SubconjuntoEntrada"), QStringLiteral("Subconjunto: Entrada"), QStringLiteral("qrySubconjuntosPrevia"),
                        QStringLiteral("grdPrevia"), QStringLiteral("Subconjunto"),
                        QString::fromUtf8("Informar os códigos dos Subconjuntos para as notas selecionadas"),
                        QStringLiteral("Incluir os Subconjuntos acima"),
                        QString::fromUtf8("Os subconjuntos comprados não foram registrados para controle individual. Abandonar inclusão?")},
                       ConsultaDasCompras(),
                       QString::fromUtf8("select SUBCONJSM.*, SubconjHis.Histórico, SubconjHis.ID_DOCPAGIT from SUBCONJSM "
                                         "left outer join SubconjHis on SubconjHis.ID_SUBCONJ = SUBCONJSM.ID_SUBCONJ "
                                         "where SUBCONJSM.ID_SUBCONJ is null"))
{
    if (ModuloDados)
        qryModelo.setConnection(&ModuloDados->Empresa);
    qryModelo.setLockType(db::LockType::ReadOnly);
    qryModelo.setSql(QStringLiteral("select * from modelosubconjsm"));
    db::Field &descricao = qryPrevia.addField(QString::fromUtf8("Descrição"), db::FieldType::String, 30);
    descricao.setKind(db::FieldKind::Lookup);
    descricao.keyFields = QStringLiteral("MODELO");
    descricao.lookupDataset = &qryModelo;
    descricao.lookupKeyFields = QStringLiteral("CODIGO");
    descricao.lookupResultField = QStringLiteral("DESCRICAO");

    // Hidden because the grid shows it in the Descrição cell, through the control type set below.
    // The user picks a description there, but the field written is MODELO, with the chosen CODIGO;
    // the lookup field then shows the matching text.
    cbxModelo = new TDBEdicaoPesquisa(this);
    cbxModelo->setObjectName(QStringLiteral("cbxModelo"));
    cbxModelo->hide();
    cbxModelo->DefinirDataSource(&dtsPrevia);
    cbxModelo->DefinirDataField(QStringLiteral("MODELO"));
    cbxModelo->LookupField = QStringLiteral("CODIGO");
    cbxModelo->Selected = {QString::fromUtf8("DESCRICAO\t30\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")};
    cbxModelo->CanBeBlank = true;
    cbxModelo->DefinirLookupTable(&qryModelo);
    grdPrevia->setSelected({QString::fromUtf8("CODIGO\t10\tCódigo"), QStringLiteral("MODELO\t10\tModelo"), QString::fromUtf8("Descrição\t30\tDescrição"),
                            QString::fromUtf8("SERIE\t25\tSérie"), QString::fromUtf8("Histórico\t40\tHistórico")});
    grdPrevia->setControlType({QString::fromUtf8("Descrição;CustomEdit;cbxModelo;F")});
    if (ModuloDados) {
        qryModelo.open();
        cbxModelo->CarregarLista();
    }
    // Comes last: the columns and the hidden list must be in place, and virtual calls reach this
    // class's overrides only once the base constructor has finished.
    Iniciar();
}

QList<int> TSubconjuntoEntrada::LinhasEscolhidas()
{
    // recNo counts from 1 and the result from 0: with the cursor on the third line the answer is
    // 2.
    if (!qryCompras.isActive() || qryCompras.isEmpty())
        return {};
    return {qryCompras.recNo() - 1};
}

QStringList TSubconjuntoEntrada::CamposDaLinha() const
{
    // The order is a contract with IncluirItem, which reads the values back by position; a field
    // added or moved here must move there too.
    return {QStringLiteral("CODIGO"), QStringLiteral("MODELO"), QStringLiteral("SERIE"), QString::fromUtf8("Histórico")};
}

void TSubconjuntoEntrada::IncluirItem(db::Connection &conexao, int item, const QVariant &produto, const QVariant &local, const QList<QStringList> &linhas)
{
    QList<TUnidadeComprada> unidades;
    for (const QStringList &l : linhas)
        unidades << TUnidadeComprada{l.value(0), l.value(1), l.value(2), l.value(3)};
    IncluirSubconjuntosDaCompra(conexao, item, produto, local, unidades);
}

// Checks come before inserts: the line, then its link, then the whole list of codes, so a bad code
// in the last unit is found before the first subassembly is written. An empty list of units gives
// an empty result and no subassembly.
QList<int> IncluirSubconjuntosDaCompra(db::Connection &conexao, int itemDaCompra, const QVariant &produto, const QVariant &local,
                                       const QList<TUnidadeComprada> &unidades)
{
    // the line is held for this transaction, so a second workstation including it waits and then finds it linked
    if (Executar(conexao, QStringLiteral("update DOCPAGIT set ID_ITEM = ID_ITEM where ID_ITEM = :Item"), {{"Item", itemDaCompra}}) != 1)
        throw EErro(QString::fromUtf8("A linha %1 da nota não existe mais.").arg(itemDaCompra));
    if (Valor(conexao, QStringLiteral("select count(*) from SubconjHis where ID_DOCPAGIT = :Item"), {{"Item", itemDaCompra}}).toInt() > 0)
        throw EErro(QString::fromUtf8("Os subconjuntos da linha %1 da nota já foram registrados.").arg(itemDaCompra));
    // The database can only know codes already stored, so repeats inside the list are caught by
    // this set. Upper case makes it blind to case: "ab1" and " AB1" both become AB1 and the second
    // is refused.
    QSet<QString> codigos;
    for (const TUnidadeComprada &u : unidades) {
        const QString codigo = u.codigo.trimmed();
        if (codigo.isEmpty())
            throw EErro(QString::fromUtf8("É preciso informar o código de cada subconjunto."));
        if (codigos.contains(codigo.toUpper()) || ExisteOutroSubconjunto(conexao, codigo, {}))
            throw EErro(QString::fromUtf8("Já existe um subconjunto com o código %1.").arg(codigo));
        codigos.insert(codigo.toUpper());
    }
    const QString situacao = QStringLiteral("Estoque");
    QList<int> novos;
    Insercoes novas(conexao);
    for (const TUnidadeComprada &u : unidades) {
        // The subassembly goes first because its history row needs the new key. A blank model or
        // an empty serial number is stored as null.
        const int id = novas
                           .Inserir(QStringLiteral("SUBCONJSM"), QStringLiteral("ID_SUBCONJ"),
                                    {{QStringLiteral("NUMREF"), produto},
                                     {QStringLiteral("CODIGO"), u.codigo.trimmed()},
                                     {QStringLiteral("MODELO"), u.modelo.trimmed().isEmpty() ? QVariant() : QVariant(u.modelo.trimmed())},
                                     {QStringLiteral("LocalDeEstoque"), local},
                                     {QStringLiteral("SERIE"), u.serie.isEmpty() ? QVariant() : QVariant(u.serie)},
                                     {QString::fromUtf8("Situação"), situacao}})
                           .toInt();
        TEventoDoSubconjunto e;
        e.subconjunto = id;
        // The server's date at midnight, so the row carries a day and no time. Without ModuloDados
        // the workstation's date is used.
        e.data = QDateTime(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate(), QTime(0, 0));
        e.operacao = situacao;
        e.historico = u.historico;
        // This is the link itself: without it the count above would still be 0 on a second attempt
        // and the line would stay listed.
        e.itemDaCompra = itemDaCompra;
        RegistrarEventoDoSubconjunto(conexao, e);
        novos << id;
    }
    return novos;
}

// The marks take :CODIGO from the current subassembly through the master source, so the master is
// opened before the detail. Both open at the end because the afterScroll handler reads
// edtSubconjunto, which must exist by then.
TSubconjuntoAcumuladoEdicao::TSubconjuntoAcumuladoEdicao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("SubconjuntoAcumuladoEdicao"));
    setWindowTitle(QString::fromUtf8("Subconjunto: Edição de marcação de acumulado"));
    if (ModuloDados)
        for (db::Dataset *d : {&qrySubconjuntos, &qryRegMarcSub})
            d->setConnection(&ModuloDados->Empresa);
    qrySubconjuntos.setLockType(db::LockType::ReadOnly);
    qrySubconjuntos.setSql(QStringLiteral("select SUBCONJSM.Id_Subconj, SUBCONJSM.Codigo, SUBCONJSM.Modelo, SUBCONJSM.EQUIPAMENTO, SUBCONJSM.OBS, "
                                          "SUBCONJSM.LocalDeEstoque, SUBCONJSM.AcumuladoUnid, Compartsm.Descricao as [Tipo] from SubconjSM "
                                          "left outer join Compartsm on Compartsm.Codigo = SUBCONJSM.COMPARTIMENTO order by SUBCONJSM.CODIGO"));
    qryRegMarcSub.setLockType(db::LockType::Optimistic);
    qryRegMarcSub.setSql(QStringLiteral("select * from RegMarcSub where Subconjunto= :CODIGO and Tipo='S' order by Data desc,Id_RegMarcSub desc"));
    qryRegMarcSub.setMasterSource(&dtsSubconjuntos);
    // Takes the code from the subassembly shown, so a new mark belongs to it even though the grid
    // has no column for the code.
    qryRegMarcSub.beforePost.set([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Subconjunto")).setValue(qrySubconjuntos.fieldByName(QStringLiteral("Codigo")).value());
        // a mark added here is a subassembly's, so it stays in the list
        if (d.fieldByName(QStringLiteral("Tipo")).asString().trimmed().isEmpty())
            d.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("S"));
    });
    // Moving through the list leaves the box as found only if its text is exactly the row's code;
    // edtSubconjuntoChange is looser and accepts the beginning of one.
    qrySubconjuntos.afterScroll.chain([this](db::Dataset &d) {
        if (d.isActive() && !d.isEmpty())
            MarcarBusca(edtSubconjunto->text() == d.fieldByName(QStringLiteral("Codigo")).asString());
    });

    auto *raiz = new QVBoxLayout(this);
    auto *busca = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Subconjunto:"), this);
    edtSubconjunto = new QLineEdit(this);
    edtSubconjunto->setObjectName(QStringLiteral("edtSubconjunto"));
    rotulo->setBuddy(edtSubconjunto);
    busca->addWidget(rotulo);
    busca->addWidget(edtSubconjunto, 1);
    raiz->addLayout(busca);
    grdSubconjuntos = new ui::DatasetGrid(this);
    grdSubconjuntos->setObjectName(QStringLiteral("grdSubconjuntos"));
    grdSubconjuntos->setSelected({QStringLiteral("Id_Subconj\t6\tID"), QStringLiteral("Tipo\t20\tTipo"), QString::fromUtf8("Codigo\t10\tCódigo"),
                                  QStringLiteral("Modelo\t10\tModelo"), QStringLiteral("AcumuladoUnid\t6\tUnidade"),
                                  QStringLiteral("EQUIPAMENTO\t10\tEquipamento atual"), QStringLiteral("LocalDeEstoque\t5\tLocal")});
    grdSubconjuntos->setDataSource(&dtsSubconjuntos);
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

    connect(edtSubconjunto, &QLineEdit::textChanged, this,
            Protegido(this, QStringLiteral("TSubconjuntoAcumuladoEdicao::edtSubconjuntoChange"), [this] { edtSubconjuntoChange(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    InicializarCustomizacao();
    if (ModuloDados) {
        qrySubconjuntos.open();
        qryRegMarcSub.open();
    }
    edtSubconjunto->setFocus();
}

void TSubconjuntoAcumuladoEdicao::MarcarBusca(bool encontrado)
{
    encontrado_ = encontrado;
    QPalette p = edtSubconjunto->palette();
    // The normal colour comes from the form's palette, because the box's own was overwritten by
    // earlier calls.
    p.setColor(QPalette::Base, encontrado ? palette().color(QPalette::Base) : palette().color(QPalette::Inactive, QPalette::Window));
    edtSubconjunto->setPalette(p);
}

void TSubconjuntoAcumuladoEdicao::edtSubconjuntoChange()
{
    if (!qrySubconjuntos.isActive())
        return;
    // The move can run the afterScroll handler first, which compares the whole text; the result of
    // locate is applied after it and wins. Typing "ab" with AB10 in the list goes to that row and
    // shows as found, though the texts differ.
    MarcarBusca(qrySubconjuntos.locate(QStringLiteral("Codigo"), edtSubconjunto->text(),
                                       int(db::LocateOption::CaseInsensitive) | int(db::LocateOption::PartialKey)));
}

// The filter watches and does not consume: the event still goes on to TJanela. The save runs
// inside ExecutarProtegido because an exception must not cross Qt's event delivery.
bool TSubconjuntoAcumuladoEdicao::eventFilter(QObject *objeto, QEvent *evento)
{
    // leaving the marks posts the one being typed
    if (objeto == grdRegMarcSub && evento->type() == QEvent::FocusOut)
        ExecutarProtegido(this, QStringLiteral("TSubconjuntoAcumuladoEdicao::grdGravar"), [this] { GravarEdicaoGrade(*grdRegMarcSub); });
    return TJanela::eventFilter(objeto, evento);
}

void AbrirSubconjuntoEntrada(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TSubconjuntoEntrada(ui::mainWindow(), std::move(solicitante)));
}

void AbrirSubconjuntoAcumuladoEdicao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TSubconjuntoAcumuladoEdicao(ui::mainWindow(), std::move(solicitante)));
}
