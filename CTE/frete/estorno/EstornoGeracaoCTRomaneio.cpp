/*
 * Lists the romaneios shipped in a chosen period that have at least one item tied to a document,
 * shows the documents of the current row in a lower grid, and deletes those documents on request.
 * The constructor only prepares the two queries and the controls; rows arrive through Pesquisar,
 * which rebuilds the upper statement from filter, order and period, and opens it before the lower
 * one. The lower query follows the upper through dtsRomaneio. The order last used stays in ordem_,
 * so a repeated search keeps it until another title is clicked.
 */
#include "CTE/frete/estorno/EstornoGeracaoCTRomaneio.h"

#include "CTE/frete/geracao/GeracaoDoRomaneio.h"
#include "CTE/frete/romaneio/MontarGeracaoCTRomaneio.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Handed to both the memo and filtroDaLista_, so the two always agree on the text that stands for
// an empty filter.
const QString kSemFiltroDoEstorno = QString::fromUtf8("Não há nenhum filtro definido");
}

namespace frete {

// The inner select is wrapped as t so that condition and order can name the displayed columns,
// such as [Valor frete], which a WHERE beside the inner select could not see. The test on
// Romaneioit is an exists and not a join: a romaneio with three items, two of them billed, still
// gives one row. `ordem` must be a complete order clause, because a further column is appended to
// it with a comma.
QString SqlDosRomaneiosGerados(const QString &condicao, const QString &ordem)
{
    return QString::fromUtf8(
               "select * from (select r.Numrom as Romaneio, r.Cliente as [Nº cliente], c.NOMECAD as Cliente, r.ValorFrete as [Valor frete], "
               "r.Embarque, r.Placa, r.UFPlaca as Ufplaca, r.Motorista, r.Vestrol, r.TipoVeiculo as [Veículo], r.[Observações] "
               "from Romaneio r left join CADASTRO c on c.NUMCAD = r.Cliente "
               "where r.Embarque >= :DATAINI and r.Embarque < :DATAFIN "
               "and exists (select 1 from Romaneioit i where i.Romaneio = r.Numrom and i.NUMINT is not null)) t\n")
           // the romaneio's number last, so ties keep one order on every engine
           + (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + u'\n') + ordem + QStringLiteral(",[Romaneio]");
}

}

TEstornoGeracaoCTRomaneio::TEstornoGeracaoCTRomaneio(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EstornoGeracaoCTRomaneio"));
    setWindowTitle(QString::fromUtf8("Estorno de geração de documentos fiscais - Romaneio"));
    // Without ModuloDados the window is still built, but its queries have no connection and the
    // dates below come from the workstation's clock.
    if (ModuloDados) {
        qryRomaneio.setConnection(&ModuloDados->Empresa);
        qryDoc.setConnection(&ModuloDados->Empresa);
    }
    // Both queries only show rows; the deletion goes through frete::EstornarDocumentos and never
    // through these datasets.
    qryRomaneio.setLockType(db::LockType::ReadOnly);
    // Stands only until the first opening: AbrirVazia and Pesquisar each set their own statement
    // before they open the query.
    qryRomaneio.setSql(frete::SqlDosRomaneiosGerados(QString(), frete::OrdemDosRomaneios(QString(), {})));
    qryDoc.setLockType(db::LockType::ReadOnly);
    // The `in` lists a document once even when several items of the romaneio point to it. A
    // document without a sender shows 0 and '***' instead of dropping out of the grid.
    qryDoc.setSql(QString::fromUtf8(
        "select d.NUMINT as Numint, d.DATAEMI as Dataemi, d.CODDOC as Coddoc, d.NUMDOC as Numdoc, d.SERDOC as Serdoc, d.QTDETRP as Qtdetrp, "
        "d.PESOLIQ as Pesoliq, d.VALOR as Valor, coalesce(d.REMETENTE, 0) as Remetente, coalesce(c.NOMECAD, '***') as [Nome do remetente] "
        "from DOCREC d left join CADASTRO c on c.NUMCAD = d.REMETENTE "
        "where d.NUMINT in (select i.NUMINT from Romaneioit i where i.Romaneio = :Romaneio) order by d.NUMDOC"));
    // Nothing here sets :Romaneio by hand; it comes from the master's column of the same name, so
    // that alias in SqlDosRomaneiosGerados and this parameter must change together.
    qryDoc.setMasterSource(&dtsRomaneio);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QString::fromUtf8("Período de embarque"), this));
    const auto data = [this, topo](const char *nome, const char *rotulo) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), this);
        auto *d = new TCampoDeData(this);
        d->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(d);
        topo->addWidget(l);
        topo->addWidget(d);
        return d;
    };
    edtDe = data("edtDe", "De:");
    edtAte = data("edtAte", "Até:");
    // The server's date keeps the default period the same on workstations whose clocks differ.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
    memFiltro = frete::CriarMemoDoFiltro(this, kSemFiltroDoEstorno);
    // The callback gives the filter a way to obtain the list's fields before any search was made.
    filtroDaLista_ = {memFiltro, kSemFiltroDoEstorno, &qryRomaneio, [this] { AbrirVazia(); }};
    topo->addWidget(memFiltro, 1);
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    topo->addWidget(btnFiltrar);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar);
    raiz->addLayout(topo);

    grdRomaneio = new TGradeEdicao(this);
    grdRomaneio->setObjectName(QStringLiteral("grdRomaneio"));
    grdRomaneio->setDataSource(&dtsRomaneio);
    grdRomaneio->setTitleButtons(true);
    // Each entry is field, width and title parted by tabs; the field must match an alias of the
    // statement, accents included.
    grdRomaneio->setSelected({QStringLiteral("Romaneio\t8\tRomaneio"), QString::fromUtf8("Nº cliente\t8\tNº cliente"),
                              QStringLiteral("Cliente\t25\tCliente"), QStringLiteral("Valor frete\t10\tValor frete"),
                              QStringLiteral("Embarque\t10\tEmbarque"), QStringLiteral("Placa\t8\tPlaca"), QStringLiteral("Motorista\t20\tMotorista"),
                              QStringLiteral("Vestrol\t10\tVestrol"), QString::fromUtf8("Veículo\t15\tVeículo"),
                              QString::fromUtf8("Observações\t30\tObservações")});
    raiz->addWidget(grdRomaneio, 2);
    grdDoc = new TGradeEdicao(this);
    grdDoc->setObjectName(QStringLiteral("grdDoc"));
    grdDoc->setDataSource(&dtsDoc);
    grdDoc->setSelected({QStringLiteral("Numint\t8\tInterno"), QStringLiteral("Coddoc\t4\tDoc"), QString::fromUtf8("Numdoc\t8\tNúmero"),
                         QStringLiteral("Serdoc\t3\tSR"), QString::fromUtf8("Dataemi\t10\tEmissão"), QStringLiteral("Valor\t10\tValor"),
                         QString::fromUtf8("Remetente\t8\tNº Remetente"), QStringLiteral("Nome do remetente\t25\tRemetente"),
                         QStringLiteral("Pesoliq\t8\tPeso"), QStringLiteral("Qtdetrp\t8\tVolume")});
    raiz->addWidget(grdDoc, 1);

    auto *base = new QHBoxLayout;
    base->addStretch();
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    base->addWidget(btnListar);
    btnAplicar = new QPushButton(QString::fromUtf8("Excluir documentos fiscais gerados"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    base->addWidget(btnAplicar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(860, 520);

    // The button calls the overload without arguments, which repeats the order kept in ordem_.
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEstornoGeracaoCTRomaneio::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEstornoGeracaoCTRomaneio::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(btnFiltrar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEstornoGeracaoCTRomaneio::btnFiltrarClick"), [this] { filtroDaLista_.Editar(); }));
    connect(btnListar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEstornoGeracaoCTRomaneio::btnListarClick"), [this] {
                filtroDaLista_.Listar(QString::fromUtf8("Estorno de geração de documentos fiscais: Listagem"));
            }));
    // The name is copied into the lambda because Pesquisar closes the dataset that `f` belongs to.
    // The wrapped handler is built and run at once, hence the final call.
    connect(grdRomaneio, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        if (f)
            Protegido(this, QStringLiteral("TEstornoGeracaoCTRomaneio::grdRomaneioTitleButtonClick"),
                      [this, nome = f->fieldName()] { Pesquisar(nome); })();
    });
    // Comes after the filter and both date fields exist, since it receives them all.
    frete::GuardarFiltroOrdemEPeriodo(Memoria, filtroDaLista_, ordem_, edtDe, edtAte);
    InicializarCustomizacao();
    btnPesquisar->setFocus();
}

// Opens the list with columns and no rows. An active query is left alone, so a result on screen is
// not lost when the filter asks for the fields.
void TEstornoGeracaoCTRomaneio::AbrirVazia()
{
    // the filter's labels and the order's columns are the list's own fields
    if (qryRomaneio.isActive())
        return;
    qryRomaneio.setSql(frete::SqlDosRomaneiosGerados(QStringLiteral("1 = 0"), frete::OrdemDosRomaneios(QString(), {})));
    // The parameters need values even though 1 = 0 lets no row through; the date itself has no
    // effect.
    qryRomaneio.paramByName(QStringLiteral("DATAINI")).setValue(QDate(2000, 1, 1).startOfDay());
    qryRomaneio.paramByName(QStringLiteral("DATAFIN")).setValue(QDate(2000, 1, 1).startOfDay());
    qryRomaneio.open();
}

// The steps depend on their order: fields first, then condition and column read from them, then
// the new statement.
void TEstornoGeracaoCTRomaneio::Pesquisar(const QString &coluna)
{
    TAmpulheta ampulheta;
    // The documents are closed before the master changes and opened again only once it holds the
    // new rows.
    qryDoc.close();
    // Matters for the first search; later the previous result is still active and supplies the
    // columns.
    AbrirVazia();
    const QStringList colunas = frete::ColunasDaLista(qryRomaneio);
    // Read while the query is open, because the filter's labels are resolved against its fields.
    const QString condicao = filtroDaLista_.Condicao();
    const QString campo = frete::ColunaDaLista(coluna, colunas);
    qryRomaneio.close();
    qryRomaneio.setSql(frete::SqlDosRomaneiosGerados(condicao, frete::OrdemDosRomaneios(campo, colunas)));
    // With De 1 March and Até 5 March the range runs from 1 March 00:00 to before 6 March 00:00,
    // so a shipment at 23:59 on the 5th is included. A De later than Até finds nothing and ends in
    // the warning below.
    qryRomaneio.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
    // the last day whole
    qryRomaneio.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
    qryRomaneio.open();
    // Kept only after the query opened, so a search that throws leaves the former order in place.
    // An empty `campo` means the default order, whose title is Embarque.
    ordem_ = campo;
    frete::PintarTitulosDaOrdem(*grdRomaneio->datasetModel(), campo.isEmpty() ? QStringLiteral("Embarque") : campo);
    qryDoc.open();
    if (qryRomaneio.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum romaneio foi encontrado"));
}

// Works on the current row of the upper grid, not on the whole list.
void TEstornoGeracaoCTRomaneio::btnAplicarClick()
{
    if (!qryRomaneio.isActive() || qryRomaneio.isEmpty())
        return;
    // The second button is the default, so a hasty Enter does not confirm; any answer but rpSim
    // leaves everything as it was.
    if (Perguntar(QString::fromUtf8("Os documentos fiscais vinculados ao romaneio serão permanentemente removidos de seu banco de dados. "
                                    "Confirma exclusão ?"),
                  pbSimNao | pbSegundoBotaoPadrao)
        != rpSim)
        return;
    const qint64 romaneio = qryRomaneio.fieldByName(QStringLiteral("Romaneio")).value().toLongLong();
    {
        // The block ends the hourglass before the message is shown.
        TAmpulheta ampulheta;
        // The documents are looked up again by the romaneio's number instead of being taken from
        // the rows of the lower grid.
        frete::EstornarDocumentos(ModuloDados->Empresa, QStringLiteral("Romaneioit"), frete::DocumentosDoRomaneio(ModuloDados->Empresa, romaneio));
    }
    MensagemInformacao(QStringLiteral("Estorno realizado com sucesso"));
}

namespace frete {

void AbrirEstornoGeracaoCTRomaneio(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TEstornoGeracaoCTRomaneio(ui::mainWindow(), std::move(solicitante));
    // Qt deletes the window when it closes, so no pointer to it may be kept past that.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

}
