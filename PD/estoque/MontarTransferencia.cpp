/*
 * Lists the purchase entries of a period that hold items ordered for another place, and generates
 * transfers for those the user marks. SqlDaTransferencia gives the statement as numbered lines,
 * and PesquisarTransferencias swaps the filter and order lines before it reopens the query. The
 * marks are edited in the grid over qryTransferencia; btnGerarClick collects them through
 * EntradasMarcadas, runs the generation in one transaction and searches again. A new search
 * reloads the rows and so drops the marks.
 */
#include "PD/estoque/MontarTransferencia.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/gravacao/TransferenciaAutomatica.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pd {

// The names are column aliases of SqlDaTransferencia and must stay equal to them, since
// OrdemDaTransferencia writes them between brackets into the order.
const QStringList &OrdensDaTransferencia()
{
    static const QStringList ordens{QStringLiteral("Interno"),  QStringLiteral("Fornecedor"), QStringLiteral("Nome"),
                                    QStringLiteral("Documento"), QString::fromUtf8("Número"),   QString::fromUtf8("Série"),
                                    QString::fromUtf8("Emissão"), QStringLiteral("Valor"),     QStringLiteral("Vencimento"),
                                    QString::fromUtf8("Histórico"), QString::fromUtf8("Situação"), QStringLiteral("Local")};
    return ordens;
}

QString OrdemDaTransferencia(const QString &ordem)
{
    // The name is matched without regard to case or outer spaces, and the list's own spelling goes
    // into the statement, not the caller's text: " nome " gives "ORDER BY [Nome],[Emissão]".
    // [Emissão] is kept out of the match because it would stand twice in the order; it and an
    // unknown name give the default order.
    for (const QString &o : OrdensDaTransferencia())
        if (o.compare(ordem.trimmed(), Qt::CaseInsensitive) == 0 && o != QString::fromUtf8("Emissão"))
            return QString::fromUtf8("ORDER BY [%1],[Emissão]").arg(o);
    return QString::fromUtf8("ORDER BY [Emissão]");
}

QStringList SqlDaTransferencia()
{
    // Places 10 to 30 stay empty. The inner select is wrapped so that the filter and the order,
    // which come after it, can use aliases such as [Número] instead of the table columns.
    QStringList l(33);
    l[0] = QStringLiteral("select * from (");
    // every row starts unmarked
    l[1] = QString::fromUtf8("select 0 as Marca, d.NUMINT as Interno, d.FORNECEDOR as Fornecedor, c.NOMECAD as Nome, d.CODDOC as Documento,");
    l[2] = QString::fromUtf8("  d.NUMDOC as [Número], d.SERDOC as [Série], d.DATAEMI as [Emissão], d.VALOR as Valor, d.DATAVENC as Vencimento,");
    l[3] = QString::fromUtf8("  d.HISTORICO as [Histórico], d.SITPGTO as [Situação], d.LOCAL as Local, d.Tipo as Tipo");
    l[4] = QStringLiteral("from DOCPAG d left join CADASTRO c on c.NUMCAD = d.FORNECEDOR");
    // Between takes in both ends, so Datafim must carry the end of its day for entries with a time
    // of day to count. A null SITPGTO does not make a document cancelled.
    l[5] = QStringLiteral("where d.Tipo = 'Entrada' and coalesce(d.SITPGTO, '') <> 'C' and d.DATAEMI between :Dataini and :Datafim");
    // One item is enough to list the document: it was ordered for a place other than its own and
    // no DOCRECIT item is linked to it. An item's place is LOCALIT, or the document's LOCAL when
    // that is null. With LOCAL 1, no LOCALIT and an order for place 2, the item counts until a
    // DOCRECIT row carries its ID_ITEM in IEVinculado.
    l[6] = QStringLiteral("  and exists (select 1 from DOCPAGIT i inner join PEDIDO p on p.NUMPED = i.PEDIDO");
    l[7] = QStringLiteral("    where i.NUMINT = d.NUMINT and p.LOCAL <> coalesce(i.LOCALIT, d.LOCAL)");
    l[8] = QStringLiteral("      and not exists (select 1 from DOCRECIT r where r.IEVinculado = i.ID_ITEM))");
    l[9] = QStringLiteral(") t");
    // 32: the filter; 33: the order
    l[31] = QStringLiteral("where 1 = 0 /*posição 32*/");
    l[32] = QString::fromUtf8("ORDER BY [Emissão] /*order by Posição 33*/");
    return l;
}

}

TMontarTransferencia::TMontarTransferencia(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, true, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarTransferencia"));
    setWindowTitle(QString::fromUtf8("Montar transferências por filial"));
    // Without ModuloDados the window is still built, but the query gets no connection and is not
    // opened.
    if (ModuloDados)
        qryTransferencia.setConnection(&ModuloDados->Empresa);
    // the marks live in the list only
    qryTransferencia.setLockType(db::LockType::BatchOptimistic);
    qryTransferencia.setSql(pd::SqlDaTransferencia());

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QString::fromUtf8("Data de emissão"), this));
    const auto data = [this, topo](const char *nome, const char *rotulo) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), this);
        auto *d = new TCampoDeData(this);
        d->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(d);
        topo->addWidget(l);
        topo->addWidget(d);
        return d;
    };
    edtDataIni = data("edtDataIni", "De:");
    edtDataFim = data("edtDataFim", "Até:");
    // the current month of the server date
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataIni->setDate(QDate(hoje.year(), hoje.month(), 1));
    // The first day plus one month less one day gives the last day whatever the month's length:
    // 01/02/2024 goes to 01/03/2024 and back to 29/02/2024.
    edtDataFim->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
    auto *btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    raiz->addLayout(topo);
    lblFiltro = new QLabel(this);
    lblFiltro->setObjectName(QStringLiteral("lblFiltro"));
    raiz->addWidget(lblFiltro);
    grdDocfinO = new TGradeEdicao(this);
    grdDocfinO->setObjectName(QStringLiteral("grdDocfinO"));
    grdDocfinO->setDataSource(&dtsTransferencia);
    // Each entry gives the field, the width and the title, parted by tabs; the field names are the
    // aliases of the statement.
    grdDocfinO->setSelected({QStringLiteral("Marca\t5\tTransf."), QString::fromUtf8("Interno\t8\tNº interno"),
                             QStringLiteral("Vencimento\t10\tVencimento"), QStringLiteral("Documento\t5\tDocumento"),
                             QString::fromUtf8("Série\t4\tSérie"), QString::fromUtf8("Número\t8\tNúmero"),
                             QString::fromUtf8("Emissão\t10\tEmissão"), QStringLiteral("Valor\t10\tValor"), QStringLiteral("Local\t4\tLocal"),
                             QStringLiteral("Nome\t25\tFornecedor"), QString::fromUtf8("Histórico\t30\tHistórico")});
    // 1 is checked and 0 unchecked: the statement starts Marca at 0 and EntradasMarcadas looks for
    // 1.
    grdDocfinO->setControlType({QStringLiteral("Marca;CheckBox;1;0")});
    raiz->addWidget(grdDocfinO, 1);
    auto *base = new QHBoxLayout;
    chkConsumoDireto = new QCheckBox(QStringLiteral("Para consumo direto"), this);
    chkConsumoDireto->setObjectName(QStringLiteral("chkConsumoDireto"));
    base->addWidget(chkConsumoDireto);
    base->addStretch();
    auto *btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    base->addWidget(btnGerar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(820, 480);

    // Ordem is read at the click, so the button repeats the order of the last search that opened.
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarTransferencia::btnPesquisarClick"), [this] { PesquisarTransferencias(Ordem); }));
    connect(btnGerar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarTransferencia::btnGerarClick"), [this] { btnGerarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    if (ModuloDados) {
        // the statement as made finds nothing; the dates only give the parameters their type
        qryTransferencia.paramByName(QStringLiteral("Dataini")).setValue(edtDataIni->date().startOfDay());
        qryTransferencia.paramByName(QStringLiteral("Datafim")).setValue(edtDataFim->date().startOfDay());
        qryTransferencia.open();
    }
}

void TMontarTransferencia::PesquisarTransferencias(const QString &ordem)
{
    if (!edtDataIni->date().isValid() || !edtDataFim->date().isValid()) {
        MensagemErro(QString::fromUtf8("Período deve ser informado"));
        return;
    }
    TAmpulheta ampulheta;
    qryTransferencia.close();
    QStringList sql = pd::SqlDaTransferencia();
    // With no filter the line becomes empty, which takes away the condition that finds nothing.
    // Filtro is written without WHERE and over the aliases.
    sql[31] = Filtro.trimmed().isEmpty() ? QString() : QStringLiteral("WHERE ") + Filtro;
    sql[32] = pd::OrdemDaTransferencia(ordem);
    qryTransferencia.setSql(sql);
    qryTransferencia.paramByName(QStringLiteral("Dataini")).setValue(edtDataIni->date().startOfDay());
    // the last day whole
    qryTransferencia.paramByName(QStringLiteral("Datafim")).setValue(QDateTime(edtDataFim->date(), QTime(23, 59, 59, 999)));
    qryTransferencia.open();
    // Kept only once the query has opened, so an order that failed is not repeated by the next
    // search.
    Ordem = ordem;
    if (qryTransferencia.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum documento foi encontrado"));
}

QString TMontarTransferencia::EntradasMarcadas()
{
    if (!qryTransferencia.isActive() || qryTransferencia.isEmpty())
        return {};
    // A mark just clicked may still be in the row being edited; posting it lets the walk below see
    // it.
    if (qryTransferencia.state() != db::DatasetState::Browse)
        qryTransferencia.post();
    QStringList numeros;
    // The grid doesn't follow the walk, and the bookmark brings the user's row back afterwards.
    qryTransferencia.disableControls();
    const db::Bookmark marca = qryTransferencia.bookmark();
    for (qryTransferencia.first(); !qryTransferencia.eof(); qryTransferencia.next())
        if (qryTransferencia.fieldByName(QStringLiteral("Marca")).asInteger() == 1)
            numeros << QString::number(qryTransferencia.fieldByName(QStringLiteral("Interno")).value().toLongLong());
    qryTransferencia.gotoBookmark(marca);
    qryTransferencia.enableControls();
    // Entries 12 and 15 give "(12,15)"; with no marks the text is empty and not "()", which is
    // what btnGerarClick tests.
    return numeros.isEmpty() ? QString() : u'(' + numeros.join(u',') + u')';
}

void TMontarTransferencia::btnGerarClick()
{
    const QString lista = EntradasMarcadas();
    if (lista.isEmpty()) {
        MensagemAdvertencia(QStringLiteral("Nenhuma nota foi marcada"));
        return;
    }
    {
        TAmpulheta ampulheta;
        auto editor = std::make_unique<TEdicaoDocFinanceiro>(ui::mainWindow(), chkConsumoDireto->isChecked() ? 8 : 9, 1, QStringLiteral("DOCPAG"));
        if (editor->NaoInicializado())
            return;
        editor->Interativo = false;
        editor->TabelaEdicao.cancel();
        // one transaction: the entries are taken and their untransferred items read again inside it,
        // so two workstations marking the same entry make one transfer
        db::Connection &empresa = ModuloDados->Empresa;
        empresa.beginTransaction();
        try {
            sf::GerarTransferenciaAutomatica(*editor, lista);
            empresa.commit();
        } catch (...) {
            if (empresa.inTransaction())
                empresa.rollback();
            throw;
        }
    }
    // The editor is already destroyed here. Entries with nothing left to transfer drop out of the
    // list, and if none remain the search says that no document was found.
    PesquisarTransferencias(Ordem);
}

namespace pd {

void AbrirMontarTransferencia(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TMontarTransferencia(ui::mainWindow(), std::move(solicitante));
    // Nothing here keeps the pointer, so the window frees itself when closed.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

void RegistrarMontarTransferencia()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"), {{itm::imAgrupamentoEntradaComTransferencia,
                                                   [](const TPedidoDoMenu &p) { AbrirMontarTransferencia(p.Solicitante()); }}});
}

}
