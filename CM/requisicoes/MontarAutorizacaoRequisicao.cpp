/*
 * Shows the requisitions of a place that still have open items, lets the user tick items as
 * authorised, and generates quotation maps for the requisitions listed. The requisition query
 * drives the window: a search or a scroll makes LerItens refill the local item table from the
 * current requisition. Posting an item row passes through GravarMarca, which writes the tick to
 * the database, except while lendo_ says that the rows are being loaded. Generating first posts a
 * pending tick, then hands every listed number to GerarMapasDasRequisicoes, and finally searches
 * again.
 */
#include "CM/requisicoes/MontarAutorizacaoRequisicao.h"

#include "CM/mapas/MapaCotacao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "database/procedures/Compras.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

namespace {
// An item still open: a registered product, something left to serve, in no map yet.
const char *const kItensEmAberto =
    "from \"RequisiçãoIt\" i\n"
    "join REF p on p.Numref = i.Produto\n"
    "left join (select d.\"RequisiçãoIt\" as Item, sum(d.QTDE) as Atendida from DOCRECIT d\n"
    "           where d.\"RequisiçãoIt\" is not null group by d.\"RequisiçãoIt\") a on a.Item = i.\"Id_RequisiçãoIt\"\n"
    "where coalesce(i.Qtde, 0) - coalesce(a.Atendida, 0) > 0\n"
    "  and not exists (select 1 from MapcotIt m where m.\"RequisiçãoIt\" = i.\"Id_RequisiçãoIt\")\n";
}

// The shared fragment starts at its "from" and ends inside a "where", so it fits in the exists and
// can be narrowed with a further "and". A requisition is listed while at least one of its items is
// open.
QString SqlDasRequisicoesEmAberto()
{
    return QString::fromUtf8(
        "select r.Necessidade, r.Local, r.Data, r.Requisitante, c.NOMECAD as Nome, r.\"Número\", r.Obs\n"
        "from \"Requisição\" r left join CADASTRO c on c.NUMCAD = r.Requisitante\n"
        "where r.Local = :Local and exists (select 1 %1 and i.\"Número\" = r.\"Número\")\n"
        "order by r.\"Número\"").arg(QString::fromUtf8(kItensEmAberto));
}

// Qtde here is what is still pending, not what was asked: an item of 10 with 4 served comes out as
// 6, and with 10 served it isn't returned.
QString SqlDosItensEmAberto()
{
    // The type join is added by replacing the exact text of the product join, line break included.
    // If that line of the fragment changes and this one doesn't, nothing is replaced, t stays
    // undefined and the query fails.
    return QString::fromUtf8(
        "select i.Autorizado, i.\"Id_RequisiçãoIt\", p.Numref, p.TIPREF, p.Ident, t.DESCTIPO,\n"
        "  coalesce(i.Qtde, 0) - coalesce(a.Atendida, 0) as Qtde\n"
        "%1 and i.\"Número\" = :Numero\n"
        "order by i.\"Id_RequisiçãoIt\"").arg(QString::fromUtf8(kItensEmAberto).replace(QStringLiteral("join REF p on p.Numref = i.Produto\n"),
                                                                                  QStringLiteral("join REF p on p.Numref = i.Produto\n"
                                                                                                 "left join TIPREF t on t.TIPREF = p.TIPREF\n")));
}

// Returns the numbers of the maps generated. A zero from the service counts as no map and is left
// out, so the result can be shorter than the list, or empty.
std::vector<int> GerarMapasDasRequisicoes(db::Connection &empresa, const std::vector<int> &requisicoes, bool umUnicoMapa)
{
    std::vector<int> mapas;
    std::unique_ptr<db::TransactionGuard> t;
    // Opens a transaction only when the connection has none. Inside a caller's transaction t stays
    // null, and the commit is left to that caller.
    if (!empresa.inTransaction())
        t = std::make_unique<db::TransactionGuard>(empresa);
    TMapaCotacao servico(empresa);
    // For requisitions 5, 7 and 9, a single map means one call and at most one number; otherwise
    // there are three calls and up to three numbers. The braces are needed: without them the else
    // would belong to the inner if.
    if (umUnicoMapa) {
        if (const int m = servico.GerarMapaDasRequisicoes(requisicoes))
            mapas.push_back(m);
    } else
        for (const int r : requisicoes)
            if (const int m = servico.GerarMapaDaRequisicao(r))
                mapas.push_back(m);
    // Reached only when every requisition went through; an exception in the loop skips it, so one
    // failure doesn't commit the maps before it.
    if (t)
        t->commit();
    return mapas;
}

}

// The requisition query is only prepared here and stays closed until btnPesquisarClick gives it a
// place. The item table is opened at once, without rows.
TMontarAutorizacaoRequisicao::TMontarAutorizacaoRequisicao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), requisicoes_(std::make_unique<db::Dataset>(QStringLiteral("qryRequisicoes"))),
      itens_(std::make_unique<db::Dataset>(QStringLiteral("qryRequisicoesit"))),
      fonteRequisicoes_(std::make_unique<db::DataSource>(requisicoes_.get())), fonteItens_(std::make_unique<db::DataSource>(itens_.get()))
{
    setObjectName(QStringLiteral("MontarAutorizacaoRequisicao"));
    setWindowTitle(QString::fromUtf8("Autorização de Requisições"));

    db::Dataset &r = *requisicoes_;
    r.setConnection(&ModuloDados->Empresa);
    r.setLockType(db::LockType::ReadOnly);
    r.setSql(cm::SqlDasRequisicoesEmAberto());
    // The items live in the window; a tick is written at once, alone.
    db::Dataset &i = *itens_;
    i.setLocal(true);
    // LerItens fills these fields by name, so they must match the column names of
    // SqlDosItensEmAberto. Autorizado must stay first, because LerItens reaches it as field 0.
    i.addField(QStringLiteral("Autorizado"), db::FieldType::String, 1);
    i.addField(QString::fromUtf8("Id_RequisiçãoIt"), db::FieldType::LargeInt);
    i.addField(QStringLiteral("Numref"), db::FieldType::Integer);
    i.addField(QStringLiteral("Ident"), db::FieldType::String, 60);
    i.addField(QStringLiteral("TIPREF"), db::FieldType::String, 20);
    i.addField(QStringLiteral("DESCTIPO"), db::FieldType::String, 60);
    i.addField(QStringLiteral("Qtde"), db::FieldType::Float).setDisplayFormat(QStringLiteral("#,0.000"));

    auto *layout = new QVBoxLayout(this);
    auto *filtro = new QHBoxLayout;
    edtLocal = new QLineEdit(this);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    edtLocal->setMaxLength(3);
    edtLocal->setMaximumWidth(60);
    auto *rotulo = new QLabel(QStringLiteral("Local"), this);
    rotulo->setBuddy(edtLocal);
    filtro->addWidget(rotulo);
    filtro->addWidget(edtLocal);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    filtro->addWidget(btnPesquisar);
    filtro->addStretch(1);
    layout->addLayout(filtro);

    grdRequisicoes = new TGradeEdicao(this);
    grdRequisicoes->setObjectName(QStringLiteral("grdRequisicoes"));
    grdRequisicoes->setUseDatasetFields(false);
    grdRequisicoes->setSelected({QString::fromUtf8("Número\t8\tNúmero\tT"), QStringLiteral("Local\t5\tLocal\tT"),
                                 QStringLiteral("Data\t10\tData\tT"), QStringLiteral("Requisitante\t8\tRequisitante\tT"),
                                 QStringLiteral("Nome\t30\tNome\tT"), QStringLiteral("Obs\t30\tObs\tT"),
                                 QStringLiteral("Necessidade\t10\tNecessidade\tT")});
    grdRequisicoes->setDataSource(fonteRequisicoes_.get());
    layout->addWidget(grdRequisicoes, 1);
    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setUseDatasetFields(false);
    // S and N are the same two values that GravarMarca writes.
    grdItens->setControlType({QStringLiteral("Autorizado;CheckBox;S;N")});
    grdItens->setSelected({QStringLiteral("Autorizado\t3\tAutorizado"), QStringLiteral("Numref\t8\tProduto\tT"),
                           QString::fromUtf8("Ident\t35\tDescrição\tT"), QStringLiteral("TIPREF\t8\tGrupo\tT"),
                           QString::fromUtf8("DESCTIPO\t25\tDescrição\tT"), QStringLiteral("Qtde\t10\tQtde\tT")});
    grdItens->setDataSource(fonteItens_.get());
    layout->addWidget(grdItens, 1);

    auto *inferior = new QHBoxLayout;
    chkUnicoMapa = new QCheckBox(QString::fromUtf8("Gerar um único mapa para as requisições autorizadas"), this);
    chkUnicoMapa->setObjectName(QStringLiteral("chkUnicoMapa"));
    inferior->addWidget(chkUnicoMapa);
    inferior->addStretch(1);
    btnGerar = new QPushButton(QStringLiteral("Gerar mapas"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    inferior->addWidget(btnGerar);
    inferior->addWidget(btnFechar);
    layout->addLayout(inferior);
    resize(820, 520);

    Memoria.addText(QStringLiteral("edtLocal.Text"), [this] { return edtLocal->text(); }, [this](const QString &t) { edtLocal->setText(t); });
    Memoria.addBoolean(QStringLiteral("chkUnicoMapa.Checked"), [this] { return chkUnicoMapa->isChecked(); },
                       [this](bool v) { chkUnicoMapa->setChecked(v); });

    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TMontarAutorizacaoRequisicao::") + QString::fromLatin1(nome), f);
    };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnGerar, &QPushButton::clicked, this, protegido("btnGerarClick", [this] { btnGerarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    r.afterScroll.chain([this](db::Dataset &) { LerItens(); });
    // This also fires for the rows that LerItens posts itself, which is why GravarMarca checks
    // lendo_.
    i.afterPost.chain([this](db::Dataset &) { GravarMarca(); });
    i.open();
    InicializarCustomizacao();
}

// The grids are children of the window, so Qt deletes them after this class's own members are
// gone. Detaching them first keeps them from holding pointers to destroyed data sources.
TMontarAutorizacaoRequisicao::~TMontarAutorizacaoRequisicao()
{
    grdItens->setDataSource(nullptr);
    grdRequisicoes->setDataSource(nullptr);
}

void TMontarAutorizacaoRequisicao::btnPesquisarClick()
{
    TAmpulheta ampulheta;
    db::Dataset &r = *requisicoes_;
    r.close();
    r.paramByName(QStringLiteral("Local")).setValue(edtLocal->text().trimmed());
    r.open();
    // Called explicitly so that the items match the new result, or are cleared when no requisition
    // was found, without depending on the open to trigger a scroll.
    LerItens();
}

// Rebuilds the item table for the current requisition. It relies on the close and open to empty
// the table, since rows are only appended afterwards; with no current requisition it stays empty.
void TMontarAutorizacaoRequisicao::LerItens()
{
    db::Dataset &i = *itens_;
    // Must be set before the first post and cleared on both ways out. Left true, it would make
    // GravarMarca ignore every later tick.
    lendo_ = true;
    i.disableControls();
    try {
        i.close();
        i.open();
        db::Dataset &r = *requisicoes_;
        if (r.isActive() && !r.isEmpty()) {
            db::Dataset q(QStringLiteral("qryItens"));
            q.setConnection(&ModuloDados->Empresa);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(cm::SqlDosItensEmAberto());
            q.paramByName(QStringLiteral("Numero")).setValue(r.fieldByName(QString::fromUtf8("Número")).value());
            q.open();
            for (; !q.eof(); q.next()) {
                i.append();
                // Copied by name because the orders differ: the query returns TIPREF before Ident
                // and the table has them the other way round, so a copy by position would swap
                // them.
                for (int c = 0; c < i.fieldCount(); ++c)
                    if (db::Field *f = q.findField(i.field(c).fieldName()))
                        i.field(c).setValue(f->value());
                // Anything that doesn't read as S becomes N, so an item with no mark yet starts
                // unticked.
                if (i.field(0).asString().trimmed().toUpper() != u"S")
                    i.field(0).setValue(QStringLiteral("N"));
                i.post();
            }
            // Appending leaves the cursor on the last item, so it goes back to the first.
            i.first();
        }
    } catch (...) {
        // The rethrow skips the two resets at the end, so they are repeated here.
        i.enableControls();
        lendo_ = false;
        throw;
    }
    i.enableControls();
    lendo_ = false;
}

// Runs after an item row is posted and updates only that item's mark, found by its key. The other
// columns shown are never written back.
void TMontarAutorizacaoRequisicao::GravarMarca()
{
    if (lendo_)
        return;
    db::Dataset &i = *itens_;
    db::Dataset marca(QStringLiteral("updAutorizado"));
    marca.setConnection(&ModuloDados->Empresa);
    marca.setSql(QString::fromUtf8("update \"RequisiçãoIt\" set Autorizado = :A where \"Id_RequisiçãoIt\" = :I"));
    marca.paramByName(QStringLiteral("A"))
        .setValue(i.fieldByName(QStringLiteral("Autorizado")).asString().trimmed().toUpper() == u"S" ? QStringLiteral("S") : QStringLiteral("N"));
    marca.paramByName(QStringLiteral("I")).setValue(i.fieldByName(QString::fromUtf8("Id_RequisiçãoIt")).value());
    marca.execSQL();
}

void TMontarAutorizacaoRequisicao::btnGerarClick()
{
    db::Dataset &i = *itens_;
    // A tick still being edited hasn't reached the database; posting it runs GravarMarca. This
    // must come before the loop below, whose scrolling makes LerItens rebuild the item table.
    if (i.isEditing())
        i.post();
    db::Dataset &r = *requisicoes_;
    std::vector<int> lista;
    // Takes every requisition listed, without looking at the ticks. Each move also reloads the
    // items through afterScroll. Before the first search the list stays empty and the call below
    // is still made.
    if (r.isActive())
        for (r.first(); !r.eof(); r.next())
            lista.push_back(r.fieldByName(QString::fromUtf8("Número")).asInteger());
    {
        TAmpulheta ampulheta;
        cm::GerarMapasDasRequisicoes(ModuloDados->Empresa, lista, chkUnicoMapa->isChecked());
    }
    // Searches again with the place now in the box. Items that entered a map no longer count as
    // open, so a requisition left with none drops off the list.
    btnPesquisarClick();
}

// Takes ownership of the requester and passes it on to the window, so the caller's pointer is
// empty afterwards.
void AbrirMontarAutorizacaoRequisicao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarAutorizacaoRequisicao(ui::mainWindow(), std::move(solicitante)));
}
