#!/usr/bin/env python3
"""Writes the code tips files data/coderule/codetips_en.txt and codetips_cn.txt.

Format: UTF-16LE with a byte-order mark, CR LF line ends; per G code the lines
nCodeName=<number>, Tip=<help text>, Fmt=<syntax>, closed by a line "%".
The G number is read as an integer, so G50.1 and G51.1 share the entries of
G50 and G51; those entries describe both codes.

Run: python3 tools/codetips/gen_codetips.py
"""
import pathlib

# (number, English tip, English syntax, Chinese tip, Chinese syntax)
TIPS = [
    (0, "G00 Rapid traverse: moves to the end point at rapid rate, without cutting.",
     "G00 X_ Y_ Z_", "G00 快速定位：以快移速度移动到终点，不切削。", "G00 X_ Y_ Z_"),
    (1, "G01 Linear interpolation: cuts along a straight line at feed rate F.",
     "G01 X_ Y_ Z_ F_", "G01 直线插补：以进给速度 F 沿直线切削到终点。", "G01 X_ Y_ Z_ F_"),
    (2, "G02 Circular interpolation clockwise: arc by end point and radius R or centre offsets I J K.",
     "G02 X_ Y_ R_ F_ / G02 X_ Y_ I_ J_ F_",
     "G02 顺时针圆弧插补：由终点和半径 R 或圆心增量 I J K 给定圆弧。",
     "G02 X_ Y_ R_ F_ / G02 X_ Y_ I_ J_ F_"),
    (3, "G03 Circular interpolation counter-clockwise: arc by end point and radius R or centre offsets I J K.",
     "G03 X_ Y_ R_ F_ / G03 X_ Y_ I_ J_ F_",
     "G03 逆时针圆弧插补：由终点和半径 R 或圆心增量 I J K 给定圆弧。",
     "G03 X_ Y_ R_ F_ / G03 X_ Y_ I_ J_ F_"),
    (4, "G04 Dwell: waits for the time given by P (milliseconds) or X (seconds).",
     "G04 P_ / G04 X_", "G04 暂停：按 P（毫秒）或 X（秒）给定的时间停留。", "G04 P_ / G04 X_"),
    (9, "G09 Exact stop: the block ends only when the axes have reached the end point.",
     "G09 G01 X_ Y_ Z_", "G09 准确停止：轴到达终点后才结束本程序段。", "G09 G01 X_ Y_ Z_"),
    (10, "G10 Data setting: writes offsets or work coordinates from the program (L selects the table).",
     "G10 L_ P_ X_ Y_ Z_ / G10 L_ P_ R_",
     "G10 数据设定：在程序中写入刀具补偿或工件坐标（L 选择数据表）。",
     "G10 L_ P_ X_ Y_ Z_ / G10 L_ P_ R_"),
    (11, "G11 Data setting cancel: ends the data-setting mode begun by G10.",
     "G11", "G11 取消数据设定：结束由 G10 开始的数据设定方式。", "G11"),
    (15, "G15 Polar coordinates cancel: dimension words are Cartesian again.",
     "G15", "G15 取消极坐标：尺寸字重新按直角坐标解释。", "G15"),
    (16, "G16 Polar coordinates: in the selected plane the first axis is the radius, the second the angle.",
     "G16 X_(radius) Y_(angle)", "G16 极坐标指令：所选平面内第一轴为半径，第二轴为角度。", "G16 X_(半径) Y_(角度)"),
    (17, "G17 Plane selection XY: arcs and radius compensation work in the XY plane.",
     "G17", "G17 选择 XY 平面：圆弧和半径补偿在 XY 平面内进行。", "G17"),
    (18, "G18 Plane selection ZX: arcs and radius compensation work in the ZX plane.",
     "G18", "G18 选择 ZX 平面：圆弧和半径补偿在 ZX 平面内进行。", "G18"),
    (19, "G19 Plane selection YZ: arcs and radius compensation work in the YZ plane.",
     "G19", "G19 选择 YZ 平面：圆弧和半径补偿在 YZ 平面内进行。", "G19"),
    (20, "G20 Inch input: dimension words are read in inches.",
     "G20", "G20 英制输入：尺寸字以英寸为单位。", "G20"),
    (21, "G21 Metric input: dimension words are read in millimetres.",
     "G21", "G21 公制输入：尺寸字以毫米为单位。", "G21"),
    (27, "G27 Reference point return check: moves to the point given and checks that it is the reference point.",
     "G27 X_ Y_ Z_", "G27 返回参考点检查：移动到指定点并检查是否为参考点。", "G27 X_ Y_ Z_"),
    (28, "G28 Reference point return: moves through the intermediate point to the reference point.",
     "G28 X_ Y_ Z_", "G28 返回参考点：经中间点返回参考点。", "G28 X_ Y_ Z_"),
    (29, "G29 Return from reference point: moves from the reference point through the intermediate point to the end point.",
     "G29 X_ Y_ Z_", "G29 从参考点返回：由参考点经中间点移动到终点。", "G29 X_ Y_ Z_"),
    (30, "G30 Second reference point return: moves through the intermediate point to the second reference point.",
     "G30 P_ X_ Y_ Z_", "G30 返回第二参考点：经中间点返回第二参考点。", "G30 P_ X_ Y_ Z_"),
    (31, "G31 Skip function: linear move that stops when the skip signal arrives.",
     "G31 X_ Y_ Z_ F_", "G31 跳跃功能：直线移动，收到跳跃信号时停止。", "G31 X_ Y_ Z_ F_"),
    (40, "G40 Cutter radius compensation cancel.",
     "G40", "G40 取消刀具半径补偿。", "G40"),
    (41, "G41 Cutter radius compensation left: the tool keeps to the left of the path by the radius of offset D.",
     "G41 D_ G01 X_ Y_", "G41 刀具半径左补偿：刀具按 D 号补偿的半径偏在轨迹左侧。", "G41 D_ G01 X_ Y_"),
    (42, "G42 Cutter radius compensation right: the tool keeps to the right of the path by the radius of offset D.",
     "G42 D_ G01 X_ Y_", "G42 刀具半径右补偿：刀具按 D 号补偿的半径偏在轨迹右侧。", "G42 D_ G01 X_ Y_"),
    (43, "G43 Tool length compensation plus: adds the length of offset H to the Z positions.",
     "G43 H_ Z_", "G43 刀具长度正补偿：Z 向位置加上 H 号补偿的长度。", "G43 H_ Z_"),
    (44, "G44 Tool length compensation minus: subtracts the length of offset H from the Z positions.",
     "G44 H_ Z_", "G44 刀具长度负补偿：Z 向位置减去 H 号补偿的长度。", "G44 H_ Z_"),
    (49, "G49 Tool length compensation cancel.",
     "G49", "G49 取消刀具长度补偿。", "G49"),
    (50, "G50 Scaling cancel (G50.1: programmable mirror image cancel).",
     "G50 / G50.1 X_ Y_", "G50 取消比例缩放（G50.1：取消可编程镜像）。", "G50 / G50.1 X_ Y_"),
    (51, "G51 Scaling about a centre by factor P (G51.1: programmable mirror image about the axis given).",
     "G51 X_ Y_ Z_ P_ / G51.1 X_ Y_", "G51 以指定中心按比例 P 缩放（G51.1：关于指定轴的可编程镜像）。",
     "G51 X_ Y_ Z_ P_ / G51.1 X_ Y_"),
    (52, "G52 Local coordinate system: shifts the work coordinates by the values given.",
     "G52 X_ Y_ Z_", "G52 局部坐标系：将工件坐标系平移给定的量。", "G52 X_ Y_ Z_"),
    (53, "G53 Machine coordinate system: the block's positions are machine coordinates.",
     "G53 X_ Y_ Z_", "G53 机床坐标系：本段的位置为机床坐标。", "G53 X_ Y_ Z_"),
    (54, "G54 Work coordinate system 1.", "G54", "G54 选择工件坐标系 1。", "G54"),
    (55, "G55 Work coordinate system 2.", "G55", "G55 选择工件坐标系 2。", "G55"),
    (56, "G56 Work coordinate system 3.", "G56", "G56 选择工件坐标系 3。", "G56"),
    (57, "G57 Work coordinate system 4.", "G57", "G57 选择工件坐标系 4。", "G57"),
    (58, "G58 Work coordinate system 5.", "G58", "G58 选择工件坐标系 5。", "G58"),
    (59, "G59 Work coordinate system 6.", "G59", "G59 选择工件坐标系 6。", "G59"),
    (65, "G65 Macro call: calls macro program P once (L times) with the arguments given.",
     "G65 P_ L_ A_ B_ C_ ...", "G65 宏程序调用：以给定自变量调用宏程序 P 一次（或 L 次）。", "G65 P_ L_ A_ B_ C_ ..."),
    (66, "G66 Modal macro call: calls macro program P after every move until G67.",
     "G66 P_ L_ A_ B_ C_ ...", "G66 模态宏调用：在每次移动后调用宏程序 P，直到 G67。", "G66 P_ L_ A_ B_ C_ ..."),
    (67, "G67 Modal macro call cancel.", "G67", "G67 取消模态宏调用。", "G67"),
    (68, "G68 Coordinate rotation: rotates the programmed positions by angle R about the centre given.",
     "G68 X_ Y_ R_", "G68 坐标旋转：以给定中心将编程位置旋转角度 R。", "G68 X_ Y_ R_"),
    (69, "G69 Coordinate rotation cancel.", "G69", "G69 取消坐标旋转。", "G69"),
    (73, "G73 High-speed peck drilling cycle: drills in steps of Q with a short retract after each.",
     "G73 X_ Y_ Z_ R_ Q_ F_ K_", "G73 高速深孔钻循环：每次进给 Q 后少量回退。", "G73 X_ Y_ Z_ R_ Q_ F_ K_"),
    (74, "G74 Left-hand tapping cycle: spindle counter-clockwise down, clockwise back up.",
     "G74 X_ Y_ Z_ R_ P_ F_ K_", "G74 左旋攻丝循环：主轴反转进给，正转退回。", "G74 X_ Y_ Z_ R_ P_ F_ K_"),
    (76, "G76 Fine boring cycle: bores, stops the spindle oriented, shifts by Q and retracts.",
     "G76 X_ Y_ Z_ R_ Q_ P_ F_ K_", "G76 精镗循环：镗孔后主轴定向停止，偏移 Q 后退回。",
     "G76 X_ Y_ Z_ R_ Q_ P_ F_ K_"),
    (80, "G80 Canned cycle cancel.", "G80", "G80 取消固定循环。", "G80"),
    (81, "G81 Drilling cycle: feeds to Z and retracts at rapid rate.",
     "G81 X_ Y_ Z_ R_ F_ K_", "G81 钻孔循环：进给到 Z 后快速退回。", "G81 X_ Y_ Z_ R_ F_ K_"),
    (82, "G82 Counter boring cycle: feeds to Z, dwells P and retracts at rapid rate.",
     "G82 X_ Y_ Z_ R_ P_ F_ K_", "G82 锪孔循环：进给到 Z，暂停 P 后快速退回。", "G82 X_ Y_ Z_ R_ P_ F_ K_"),
    (83, "G83 Peck drilling cycle: drills in steps of Q, retracting to level R after each.",
     "G83 X_ Y_ Z_ R_ Q_ F_ K_", "G83 深孔钻循环：每次进给 Q 后退回到 R 平面。", "G83 X_ Y_ Z_ R_ Q_ F_ K_"),
    (84, "G84 Tapping cycle: spindle clockwise down, counter-clockwise back up.",
     "G84 X_ Y_ Z_ R_ P_ F_ K_", "G84 攻丝循环：主轴正转进给，反转退回。", "G84 X_ Y_ Z_ R_ P_ F_ K_"),
    (85, "G85 Boring cycle: feeds down and feeds back up.",
     "G85 X_ Y_ Z_ R_ F_ K_", "G85 镗孔循环：进给镗入，进给退出。", "G85 X_ Y_ Z_ R_ F_ K_"),
    (86, "G86 Boring cycle: feeds down, stops the spindle and retracts at rapid rate.",
     "G86 X_ Y_ Z_ R_ F_ K_", "G86 镗孔循环：进给镗入，主轴停止后快速退回。", "G86 X_ Y_ Z_ R_ F_ K_"),
    (87, "G87 Back boring cycle: bores upward from below the part.",
     "G87 X_ Y_ Z_ R_ Q_ P_ F_ K_", "G87 反镗循环：从工件下方向上镗孔。", "G87 X_ Y_ Z_ R_ Q_ P_ F_ K_"),
    (88, "G88 Boring cycle: feeds down, dwells, stops the spindle; the tool is withdrawn by hand.",
     "G88 X_ Y_ Z_ R_ P_ F_ K_", "G88 镗孔循环：进给镗入，暂停并停主轴，手动退刀。", "G88 X_ Y_ Z_ R_ P_ F_ K_"),
    (89, "G89 Boring cycle: feeds down, dwells P and feeds back up.",
     "G89 X_ Y_ Z_ R_ P_ F_ K_", "G89 镗孔循环：进给镗入，暂停 P 后进给退出。", "G89 X_ Y_ Z_ R_ P_ F_ K_"),
    (90, "G90 Absolute programming: positions are given from the work zero.",
     "G90", "G90 绝对值编程：位置以工件零点为基准。", "G90"),
    (91, "G91 Incremental programming: positions are given from the current position.",
     "G91", "G91 增量值编程：位置以当前位置为基准。", "G91"),
    (92, "G92 Work coordinate setting: the current position gets the coordinates given.",
     "G92 X_ Y_ Z_", "G92 设定工件坐标系：使当前位置具有给定的坐标。", "G92 X_ Y_ Z_"),
    (94, "G94 Feed per minute: F is millimetres (inches) per minute.",
     "G94 F_", "G94 每分钟进给：F 的单位为毫米（英寸）每分钟。", "G94 F_"),
    (95, "G95 Feed per revolution: F is millimetres (inches) per spindle revolution.",
     "G95 F_", "G95 每转进给：F 的单位为毫米（英寸）每转。", "G95 F_"),
    (98, "G98 Canned cycle return to the initial level.",
     "G98 G8_ ...", "G98 固定循环返回初始平面。", "G98 G8_ ..."),
    (99, "G99 Canned cycle return to level R.",
     "G99 G8_ ...", "G99 固定循环返回 R 平面。", "G99 G8_ ..."),
]


def write(path: pathlib.Path, english: bool) -> None:
    lines = []
    for number, tip_en, fmt_en, tip_cn, fmt_cn in TIPS:
        lines.append(f"nCodeName={number}")
        lines.append(f"Tip={tip_en if english else tip_cn}")
        lines.append(f"Fmt={fmt_en if english else fmt_cn}")
        lines.append("%")
    text = "\r\n".join(lines) + "\r\n"
    path.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))


def main() -> None:
    root = pathlib.Path(__file__).resolve().parents[2]
    folder = root / "data" / "coderule"
    folder.mkdir(parents=True, exist_ok=True)
    write(folder / "codetips_en.txt", True)
    write(folder / "codetips_cn.txt", False)


if __name__ == "__main__":
    main()
