/*
 * Lists concluded quotation maps in a grid and lets the operator set their release flag, row by
 * row or for a selection. Both ways change the Liberar field of the same dataset, and the handler
 * attached in AposCriarCampos sends that change to MAPCOT.Pronto, so the update is written in one
 * place. Grid and printed listing share the query of SqlDaLiberacaoTecnica, the listing asking for
 * it split by payment condition. Whoever runs that query binds the operator and the two dates.
 */
#include "CM/mapas/LiberacaoTecnica.h"

#include "CM/mapas/MapaCotacao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/DatasetModel.h"

#include <QAction>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>

namespace cm {

// The inner select becomes t so that the outer conditions, including `estado`, can use aliases
// such as Data and Liberar; `estado` is pasted after the last condition and must therefore start
// with "and" or be empty. The inner joins drop maps without items or without a winning bid. Tipo
// is a minimum over text: 'Emergencial' sorts before 'Normal', so one emergency item marks the
// whole map. DATAFIN is exclusive.
QString SqlDaLiberacaoTecnica(const QString &estado, bool porFormaDePagamento)
{
    // The four placeholders switch together, since the extra column has to appear in the outer
    // list, the subquery, its join and its grouping. A map with winners of 100 under one condition
    // and 50 under another then gives two rows, 100 and 50, instead of one of 150.
    const QString forma = porFormaDePagamento ? QStringLiteral(", v.[Forma de pagamento]") : QString();
    return QString::fromUtf8(
               "select * from (\n"
               "select m.NUMMAP as Mapa, m.DATINIMAP as Data, m.DATFECMAP as [Previsão], m.LOCAL as Local, l.DESCLOC as [Descrição do local],\n"
               "  m.OBSERVACAO as [Observação], m.TAXA as Taxa, a.Tipo, v.[Valor total], m.Autorizador, o.NOME as [Nome do autorizador],\n"
               "  m.Pronto as Liberar, m.Concluido, u.NOME as Usuario, u.[Acesso livre a locais] as AcessoLivre%1\n"
               "from MAPCOT m\n"
               "join (select NUMMAP, min(case when AutorizadorEmergencial is not null then 'Emergencial' else 'Normal' end) as Tipo\n"
               "      from MapcotIt group by NUMMAP) a on a.NUMMAP = m.NUMMAP\n"
               "join (select i.NUMMAP%2, sum(coalesce(s.PAGAR, 0)) as [Valor total] from MapcotIt i\n"
               "      join MapcotSI s on s.NUMMAPIT = i.NUMMAPIT and s.VENCEDOR = 'S'%3\n"
               "      group by i.NUMMAP%4) v on v.NUMMAP = m.NUMMAP\n"
               "left join LOCAL l on l.LOCAL = m.LOCAL\n"
               "left join OPERADOR o on o.NUMERO = m.Autorizador\n"
               "join OPERADOR u on u.NOME = :USUARIO\n"
               ") t\n"
               "where Data >= :DATAINI and Data < :DATAFIN and Concluido = 'S'\n"
               "  and (AcessoLivre = 'S' or Local in (select ol.LOCAL from OPLOCAL ol join OPERADOR op on op.NUMERO = ol.NUMERO where op.NOME = t.Usuario))\n")
               .arg(forma, porFormaDePagamento ? QStringLiteral(", op.DESCOPE as [Forma de pagamento]") : QString(),
                    porFormaDePagamento ? QStringLiteral("\n      left join OPERACAO op on op.OPERACAO = s.OPERACAO") : QString(),
                    porFormaDePagamento ? QStringLiteral(", op.DESCOPE") : QString())
           + estado + u'\n';
}

// Touches Pronto alone and checks neither Concluido nor the winners; the list feeding the window
// has already limited the maps to concluded ones with a winning bid.
void LiberarMapaTecnicamente(int mapa, bool liberar)
{
    db::Dataset u(QStringLiteral("updMapcot"));
    u.setConnection(&ModuloDados->Empresa);
    u.setSql(QStringLiteral("update MAPCOT set Pronto = :PRONTO where NUMMAP = :NUMMAP"));
    u.paramByName(QStringLiteral("PRONTO")).setValue(liberar ? QStringLiteral("S") : QStringLiteral("N"));
    u.paramByName(QStringLiteral("NUMMAP")).setValue(mapa);
    u.execSQL();
}

}

TMontarLiberacaoTecnica::TMontarLiberacaoTecnica(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRevisaoDeMapas(dono, QStringLiteral("MontarLiberacaoTecnica"), QString::fromUtf8("Liberação técnica"), QStringLiteral("Liberados"),
                      std::move(solicitante))
{
    // Raised before any control of this class is built, so AbrirMontarLiberacaoTecnica never
    // reaches MostrarForm when the company does not use purchase authorisation.
    if (!cm::UsarAutorizacaoCompra())
        throw EErro(QString::fromUtf8(
            "Esta rotina está vinculada ao procedimento de autorização de compra e o Tessela não está configurado para usá-lo. "
            "Acesse 'Banco de Dados/Opções' na guia 'Financeiro' e marque a opção 'Exigir autorização para pagamentos' para permitir "
            "autorização na compra"));
    rdgNao->setChecked(true);
    pnlUltimaCompra->hide();
    grdMapcot->setEditTriggers(QAbstractItemView::AllEditTriggers);
    edtLiberado = new TwwDBComboBox(this);
    // The object name is the link to the grid: the control type set below refers to the combo box
    // by this text, so both must change together.
    edtLiberado->setObjectName(QStringLiteral("edtLiberado"));
    edtLiberado->DefinirItens({QString::fromUtf8("Não\tN"), QStringLiteral("Sim\tS")});
    edtLiberado->DefinirDataSource(fonteMapas_.get());
    edtLiberado->DefinirDataField(QStringLiteral("Liberar"));
    edtLiberado->hide();
    grdMapcot->setControlType({QStringLiteral("Liberar;CustomEdit;edtLiberado;F")});
    grdMapcot->setSelected({QStringLiteral("Liberar\t6\tLiberar"), QStringLiteral("Mapa\t8\tMapa\tT"), QStringLiteral("Data\t10\tAbertura\tT"),
                            QString::fromUtf8("Previsão\t10\tPrevisão\tT"), QStringLiteral("Taxa\t6\tTaxa\tT"),
                            QStringLiteral("Valor total\t12\tValor total\tT"), QString::fromUtf8("Observação\t30\tObservação\tT"),
                            QStringLiteral("Local\t5\tLocal\tT"), QString::fromUtf8("Descrição do local\t25\tNome do local\tT"),
                            QStringLiteral("Nome do autorizador\t25\tNome do autorizador\tT"), QStringLiteral("Tipo\t11\tTipo\tT")});
    grdMapcot->setMultiSelect(true);
    // An invalid QColor leaves the default colour. Only the Tipo cell of emergency maps turns red,
    // and not while it is the current one; the column is looked up by name, so reordering the grid
    // does not break it.
    grdMapcot->CorDaCelula = [this](int linha, db::Field *campo, bool atual) -> QColor {
        if (atual || !campo || campo->fieldName() != u"Tipo")
            return {};
        ui::DatasetModel *modelo = grdMapcot->datasetModel();
        const int n = modelo->columnOf(QStringLiteral("Tipo"));
        return n >= 0 && modelo->data(modelo->index(linha, n), ui::DatasetModel::FieldValueRole).toString() == u"Emergencial" ? QColor(Qt::red)
                                                                                                                         : QColor();
    };
    ppmAutorizarMapas = new QMenu(grdMapcot);
    ppmAutorizarMapas->setObjectName(QStringLiteral("ppmAutorizarMapas"));
    ppiEstornar = ppmAutorizarMapas->addAction(QString::fromUtf8("Estornar liberação dos mapas selecionados"));
    ppiEstornar->setObjectName(QStringLiteral("ppiEstornar"));
    ppiLiberar = ppmAutorizarMapas->addAction(QStringLiteral("Liberar mapas selecionados"));
    ppiLiberar->setObjectName(QStringLiteral("ppiLiberar"));
    ppiListarmapas = ppmAutorizarMapas->addAction(QStringLiteral("Listar mapas"));
    ppiListarmapas->setObjectName(QStringLiteral("ppiListarmapas"));
    ppiListarmapas->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // With this policy Qt builds the context menu from the grid's own actions, which is why the
    // menu's actions are added to the grid as well; that also ties Ctrl+P to a visible widget.
    grdMapcot->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdMapcot->addActions(ppmAutorizarMapas->actions());
    const auto protegido = [this](const char *metodo, auto f) {
        return Protegido(this, QStringLiteral("TMontarLiberacaoTecnica::") + QString::fromLatin1(metodo), f);
    };
    connect(ppiLiberar, &QAction::triggered, this, protegido("ppiLiberarClick", [this] { LiberarMapasSelecionados(true); }));
    connect(ppiEstornar, &QAction::triggered, this, protegido("ppiEstornarClick", [this] { LiberarMapasSelecionados(false); }));
    connect(ppiListarmapas, &QAction::triggered, this, protegido("ppiListarmapasClick", [this] { ppiListarmapasClick(); }));

    LerEstado();
    InicializarCustomizacao();
    btnPesquisar->setFocus();
}

// `filtro` goes in as it comes, so it must bring its own WHERE. The extra level named x lets
// filter and order use the result's column names.
QString TMontarLiberacaoTecnica::SqlDaLista(const QString &estado, const QString &filtro, const QString &ordem) const
{
    return QStringLiteral("select * from (\n") + cm::SqlDaLiberacaoTecnica(estado) + QStringLiteral(") x\n") + filtro + u'\n' + ordem;
}

// A change of a row's release is written at once; the row keeps it in the window.
void TMontarLiberacaoTecnica::AposCriarCampos()
{
    // Changes made while lendo_ is set are not written back. Otherwise, after trimming and
    // ignoring case, "S" releases the map and whatever else the field holds withdraws the release.
    mapas_->fieldByName(QStringLiteral("Liberar")).onChange.chain([this](db::Field &f) {
        if (lendo_)
            return;
        cm::LiberarMapaTecnicamente(mapas_->fieldByName(QStringLiteral("Mapa")).asInteger(), f.asString().trimmed().toUpper() == u"S");
    });
}

QString TMontarLiberacaoTecnica::LinhaDoEstado(int estado) const
{
    return estado == 0 ? QStringLiteral("and Liberar = 'S'") : estado == 1 ? QStringLiteral("and Liberar = 'N'") : QString();
}

QStringList TMontarLiberacaoTecnica::ColunasDaLista() const
{
    return {QStringLiteral("Mapa"), QStringLiteral("Data"), QString::fromUtf8("Previsão"), QStringLiteral("Local"),
            QString::fromUtf8("Descrição do local"), QString::fromUtf8("Observação"), QStringLiteral("Taxa"), QStringLiteral("Tipo"),
            QStringLiteral("Valor total"), QStringLiteral("Autorizador"), QStringLiteral("Nome do autorizador"), QStringLiteral("Liberar")};
}

// Edits the rows through the dataset instead of updating the table, so the field's handler does
// the writing and the grid shows the result. Each map is written on its own: if one fails, those
// before it stay changed.
void TMontarLiberacaoTecnica::LiberarMapasSelecionados(bool liberar)
{
    TAmpulheta ampulheta;
    db::Dataset &d = *mapas_;
    if (!d.isActive() || d.isEmpty())
        return;
    const int atual = d.recNo();
    QList<int> linhas = grdMapcot->selectedRows();
    // Without a selection the current row is used. Grid rows count from 0 and records from 1:
    // record 5 becomes row 4 here and record 5 again in the loop.
    if (linhas.isEmpty())
        linhas << atual - 1;
    for (const int linha : linhas) {
        d.setRecNo(linha + 1);
        d.edit();
        d.fieldByName(QStringLiteral("Liberar")).setValue(liberar ? QStringLiteral("S") : QStringLiteral("N"));
        d.post();
    }
    d.setRecNo(atual);
}

// Runs a separate read-only dataset, leaving the grid's rows and position alone, with the state,
// filter, order and dates now set in the window.
void TMontarLiberacaoTecnica::ppiListarmapasClick()
{
    const QString filtro = memFiltro->toPlainText().trimmed();
    db::Dataset lista(QStringLiteral("qryMapcotListar"));
    lista.setConnection(&ModuloDados->Empresa);
    lista.setLockType(db::LockType::ReadOnly);
    lista.setSql(QStringLiteral("select * from (\n")
                 + cm::SqlDaLiberacaoTecnica(LinhaDoEstado(Estado()), true) + QStringLiteral(") x\n")
                 + (filtro.isEmpty() ? QString() : QStringLiteral("WHERE ") + MontarFiltroSQL(filtro, *mapas_)) + u'\n'
                 + cm::OrdemDaRevisao(Ordem, ColunasDaLista()));
    lista.paramByName(QStringLiteral("USUARIO")).setValue(ModuloDados->ObterNomeOperador());
    lista.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
    // The day after the chosen end, because the query compares with "<": ending on 31 March binds
    // 1 April at midnight and keeps maps dated at any hour of the 31st.
    lista.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
    lista.open();
    ImprimirLista(QString::fromUtf8("Liberação técnica: Mapas"), lista);
}

void AbrirMontarLiberacaoTecnica(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarLiberacaoTecnica(ui::mainWindow(), std::move(solicitante)));
}
