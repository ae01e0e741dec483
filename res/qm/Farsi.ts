<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name></name>
    <message>
        <source>direction</source>
        <translation>rtl</translation>
    </message>
</context>
<context>
    <name>Browser</name>
    <message>
        <source>Close</source>
        <translation>بستن</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>کپی پیوند</translation>
    </message>
    <message>
        <source>No Browser.</source>
        <translation>هیچ برنامه‌ای در این رایانه نتوانست پیوند را باز کند. آن را در مرورگر خود کپی کنید:</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>DB %1 Error.</source>
        <translation>خطای %1 در پایگاه داده.</translation>
    </message>
    <message>
        <source>Reset APP</source>
        <translation>بازنشانی برنامه</translation>
    </message>
    <message>
        <source>Understand</source>
        <translation>متوجه شدم</translation>
    </message>
    <message>
        <source>Rate Computation.</source>
        <translation>افزایش سرعت پخش، بار پردازشی را به همان نسبت بیشتر می‌کند و در دستگاه‌هایی با پردازنده ضعیف ممکن است باعث وقفه در پخش شود.</translation>
    </message>
    <message>
        <source>Exam Active.</source>
        <translation>آزمون هنوز تمام نشده است.</translation>
    </message>
    <message>
        <source>Disk Full.</source>
        <translation>دیسک پر است. سابقهٔ تماشا و جای پخش تا وقتی پخش‌کننده باز است نگه داشته می‌شوند و به محض باز شدن جا ذخیره می‌شوند: مقداری از فضای دیسک را آزاد کنید.</translation>
    </message>
    <message>
        <source>Note Not Stored: %1</source>
        <translation>یادداشت ذخیره نشد: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشه</translation>
    </message>
    <message>
        <source>Loop Too Short: its end must lie at least one frame after its start.</source>
        <translation>حلقه بسیار کوتاه است: پایان آن باید دست‌کم یک فریم پس از آغازش باشد.</translation>
    </message>
    <message>
        <source>Link Item Missing.</source>
        <translation>این دوره دیگر موردی را که پیوند به آن اشاره می‌کند ندارد. دوره باز است: مورد را از فهرست آن انتخاب کنید.</translation>
    </message>
</context>
<context>
    <name>WDialog</name>
    <message>
        <source>Close</source>
        <translation>بستن</translation>
    </message>
</context>
<context>
    <name>WHead</name>
    <message>
        <source>Always on Top</source>
        <translation>همیشه در بالا</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>کوچک کردن</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>بزرگ کردن</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>اندازه عادی</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>تمام صفحه</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
</context>
<context>
    <name>WMain</name>
    <message>
        <source>Toggle Sidebar</source>
        <translation>نمایش/پنهان کردن نوار کناری</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>پخش‌کننده</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Play/Pause</source>
        <translation>پخش/توقف</translation>
    </message>
    <message>
        <source>Open Sidebar</source>
        <translation>باز کردن نوار کناری</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>موقعیت پخش</translation>
    </message>
    <message>
        <source>The parts already watched are marked under the bar.</source>
        <translation>بخش‌هایی که دیده‌اید زیر نوار نشان داده می‌شوند.</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>افزودن یادداشت</translation>
    </message>
    <message>
        <source>Speed Up Silence</source>
        <translation>تند کردن سکوت</translation>
    </message>
    <message>
        <source>%1 saved</source>
        <translation>%1 صرفه‌جویی شد</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>زیرنویس</translation>
    </message>
    <message>
        <source>The menu key or a right click chooses the language and the size.</source>
        <translation>کلید منو یا کلیک راست، زبان و اندازه را برمی‌گزیند.</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Mute/Unmute</source>
        <translation>بی‌صدا/باصدا</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>بلندی صدا</translation>
    </message>
</context>
<context>
    <name>MLoad</name>
    <message>
        <source>Network Help</source>
        <translation>راهنمای شبکه</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>در حال بارگذاری</translation>
    </message>
</context>
<context>
    <name>Fetcher</name>
    <message>
        <source>Error %1 while downloading from %2</source>
        <translation>خطای %1 هنگام دانلود از %2</translation>
    </message>
</context>
<context>
    <name>WMedia</name>
    <message>
        <source>Add to Download List</source>
        <translation>افزودن به فهرست دانلود</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>حذف فایل</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>Delete %1 File?</source>
        <translation>آیا مطمئن هستید که می‌خواهید فایل‌های %1 را حذف کنید؟</translation>
    </message>
    <message>
        <source>Download Segment</source>
        <translation>دانلود بخش</translation>
    </message>
    <message>
        <source>Download Course</source>
        <translation>دانلود دوره</translation>
    </message>
</context>
<context>
    <name>WPane</name>
    <message>
        <source>Back to Courses</source>
        <translation>بازگشت به دوره‌ها</translation>
    </message>
</context>
<context>
    <name>WSPane</name>
    <message>
        <source>Search</source>
        <translation>جستجو</translation>
    </message>
    <message>
        <source>Close Search</source>
        <translation>بستن جستجو</translation>
    </message>
</context>
<context>
    <name>SCourses</name>
    <message>
        <source>Courses List</source>
        <translation>فهرست دوره‌ها</translation>
    </message>
    <message>
        <source>Scheduled Downloads</source>
        <translation>دانلودهای زمان‌بندی‌شده</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <source>Add Course</source>
        <translation>افزودن دوره</translation>
    </message>
</context>
<context>
    <name>WCourse</name>
    <message>
        <source>Support Page</source>
        <translation>صفحه پشتیبانی بسته</translation>
    </message>
    <message>
        <source>Download Page</source>
        <translation>صفحه دانلود</translation>
    </message>
    <message>
        <source>Show Storage Location</source>
        <translation>نمایش محل ذخیره</translation>
    </message>
    <message>
        <source>Change Storage Location</source>
        <translation>تغییر محل ذخیره</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>حذف فایل‌ها</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>حذف دوره</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>کپی</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>انتخاب محل جدید</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>Delete %1 Files?</source>
        <translation>آیا مطمئن هستید که می‌خواهید فایل‌های %1 را حذف کنید؟</translation>
    </message>
    <message>
        <source>Delete %1 Course?</source>
        <translation>حذف دوره فایل‌های آن را حذف نمی‌کند. آیا مطمئن هستید که می‌خواهید %1 را حذف کنید؟</translation>
    </message>
    <message>
        <source>Export Notes</source>
        <translation>خروجی یادداشت‌ها</translation>
    </message>
    <message>
        <source>Copy Notes</source>
        <translation>رونوشت یادداشت‌ها</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>مارک‌داون (*.md)</translation>
    </message>
    <message>
        <source>Notes Not Written: %1</source>
        <translation>یادداشت‌ها نوشته نشد: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشه</translation>
    </message>
    <message numerus="yes">
        <source>%n review card(s) due today</source>
        <translation><numerusform>امروز %n کارت برای مرور</numerusform></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>باز کردن پوشه</translation>
    </message>
    <message>
        <source>Notes Written: %1</source>
        <translation>یادداشت‌ها در %1 ذخیره شدند</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>فضای ذخیره‌سازی</translation>
    </message>
</context>
<context>
    <name>SDownloads</name>
    <message>
        <source>Download List</source>
        <translation>فهرست دانلود</translation>
    </message>
    <message>
        <source>Reset Errors</source>
        <translation>پاک کردن خطاها</translation>
    </message>
    <message>
        <source>Pause/Download</source>
        <translation>توقف/دانلود</translation>
    </message>
    <message>
        <source>Downloads Help</source>
        <translation>راهنمای دانلود</translation>
    </message>
    <message>
        <source>Downloads Empty.</source>
        <translation>&lt;div style="margin-bottom:2px"&gt;&lt;b&gt;هیچ فایلی به فهرست دانلود اضافه نشده است.&lt;/b&gt;&lt;/div&gt;
&lt;div&gt;برای افزودن فایل به فهرست دانلود، روی آن راست‌کلیک کنید و «افزودن به فهرست دانلود» را انتخاب کنید.&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Downloads Off.</source>
        <translation>&lt;div style="margin-bottom:2px"&gt;&lt;b&gt;دانلود زمان‌بندی‌شده غیرفعال است.&lt;/b&gt;&lt;/div&gt;
&lt;div&gt;برای فعال کردن دانلود زمان‌بندی‌شده، ساعت شروع و پایان دانلود را در تنظیمات برنامه تعیین کنید.&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Downloading course files in the night window</source>
        <translation>دریافت فایل‌های دوره در بازهٔ شبانه</translation>
    </message>
    <message>
        <source>Night downloads finished</source>
        <translation>دریافت‌های شبانه تمام شد</translation>
    </message>
    <message>
        <source>Night downloads stopped on an error</source>
        <translation>دریافت‌های شبانه با خطا متوقف شد</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) downloaded.</source>
        <translation>
            <numerusform>%n فایل دریافت شد.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) failed: see the download list.</source>
        <translation>
            <numerusform>%n فایل دریافت نشد: فهرست دریافت را ببینید.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WDownload</name>
    <message>
        <source>Delete</source>
        <translation>حذف دانلود</translation>
    </message>
    <message>
        <source>File Space.</source>
        <translation>فضای کافی برای ذخیره فایل روی دیسک وجود نداشت.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>هنگام باز کردن فایل خطای %1 رخ داد.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>هنگام نوشتن فایل خطای %1 رخ داد.</translation>
    </message>
    <message>
        <source>DL Expired.</source>
        <translation>دانلود برای این حساب محدود شده است. برای اطلاعات بیشتر با پشتیبانی تماس بگیرید.</translation>
    </message>
    <message>
        <source>DL Limited.</source>
        <translation>به دلیل قبول نشدن در آزمون پیش‌نیاز، پرداخت نشدن اقساط یا موارد دیگر، دسترسی به این بخش ممکن نیست. برای اطلاعات بیشتر با پشتیبانی تماس بگیرید.</translation>
    </message>
    <message>
        <source>DL Host Not Found.</source>
        <translation>میزبان دانلود پیدا نشد. به‌زودی دوباره تلاش می‌شود.</translation>
    </message>
    <message>
        <source>DL Connection Refused.</source>
        <translation>میزبان دانلود اتصال را نپذیرفت. به‌زودی دوباره تلاش می‌شود.</translation>
    </message>
    <message>
        <source>DL TLS Refused.</source>
        <translation>اتصال امن به میزبان دانلود پذیرفته نشد. به‌زودی دوباره تلاش می‌شود.</translation>
    </message>
    <message>
        <source>DL No Answer.</source>
        <translation>میزبان دانلود پاسخ نداد. به‌زودی دوباره تلاش می‌شود.</translation>
    </message>
    <message>
        <source>DL Network %1.</source>
        <translation>هنگام دانلود خطای شبکه %1 رخ داد. به‌زودی دوباره تلاش می‌شود.</translation>
    </message>
    <message>
        <source>DL Wrong Answer.</source>
        <translation>میزبان دانلود پاسخ نادرستی فرستاد که کنار گذاشته شد. به‌زودی دوباره تلاش می‌شود.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 از %2</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/ثانیه</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 مانده</translation>
    </message>
</context>
<context>
    <name>MExam</name>
    <message>
        <source>Exam Passed</source>
        <translation>گذرانده شده</translation>
    </message>
    <message>
        <source>Exam Prerequisite</source>
        <translation>پیش نیاز مطالب بعدی</translation>
    </message>
    <message>
        <source>Exam Mark %1</source>
        <translation>حداقل درصد صحیح: %1</translation>
    </message>
    <message>
        <source>Exam Retake %1</source>
        <translation>شرکت مجدد: %1</translation>
    </message>
    <message>
        <source>Exam Server Failed.</source>
        <translation>‹ ارتباط با سرور برقرار نشد.</translation>
    </message>
    <message>
        <source>Exam Time Up.</source>
        <translation>‹ زمان آزمون پایان یافت.</translation>
    </message>
    <message>
        <source>Exam Mark Reached.</source>
        <translation>به نمرهٔ قبولی رسیدید.</translation>
    </message>
    <message>
        <source>Exam Mark Missed.</source>
        <translation>به نمرهٔ قبولی نرسیدید.</translation>
    </message>
    <message>
        <source>Exam Wait %1</source>
        <translation>‹ شرکت مجدد در آزمون پس از: %1</translation>
    </message>
    <message>
        <source>End Exam</source>
        <translation>پایان آزمون</translation>
    </message>
    <message>
        <source>Start Exam</source>
        <translation>شروع آزمون</translation>
    </message>
    <message>
        <source>Exam Duration %n</source>
        <translation>مدت آزمون: %n دقیقه</translation>
    </message>
    <message>
        <source>Exam Result %1 of %n</source>
        <translation>به %1 از %n سوال پاسخ درست دادید. </translation>
    </message>
    <message>
        <source>%n minute(s)</source>
        <translation>%n دقیقه</translation>
    </message>
    <message>
        <source>%n hour(s)</source>
        <translation>%n ساعت</translation>
    </message>
    <message>
        <source>%n day(s)</source>
        <translation>%n روز</translation>
    </message>
</context>
<context>
    <name>MError</name>
    <message>
        <source>Redownload</source>
        <translation>دانلود دوباره</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>تلاش دوباره</translation>
    </message>
    <message>
        <source>Go to Exam</source>
        <translation>رفتن به آزمون</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>پشتیبانی بسته</translation>
    </message>
    <message>
        <source>Err Help</source>
        <translation>راهنمای خطا</translation>
    </message>
    <message>
        <source>Net Help</source>
        <translation>راهنمای خطای شبکه</translation>
    </message>
    <message>
        <source>App DL</source>
        <translation>دانلود نسخه جدید</translation>
    </message>
    <message>
        <source>App UpNew.</source>
        <translation>نسخه جدید برنامه در دسترس است.</translation>
    </message>
    <message>
        <source>App UpReq.</source>
        <translation>این نسخه از برنامه دیگر پشتیبانی نمی‌شود، لطفاً نسخه جدید را دانلود و نصب کنید.</translation>
    </message>
    <message>
        <source>App Net %1.</source>
        <translation>هنگام اتصال به سرور خطای شبکه %1 رخ داد.</translation>
    </message>
    <message>
        <source>App Aduio %1.</source>
        <translation>خطای %1 در پخش صدا.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>هنگام باز کردن فایل خطای %1 رخ داد.</translation>
    </message>
    <message>
        <source>File Read %1.</source>
        <translation>هنگام خواندن فایل خطای %1 رخ داد.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>هنگام نوشتن فایل خطای %1 رخ داد.</translation>
    </message>
    <message>
        <source>File Space %1 &lt; %2.</source>
        <translation>دست‌کم %2 مگابایت از فضای درایو %1 را آزاد کنید.</translation>
    </message>
    <message>
        <source>File Parse.</source>
        <translation>هنگام پردازش فایل خطایی رخ داد؛ اگر دوباره تکرار شد، فایل را حذف و دوباره دانلود کنید.</translation>
    </message>
    <message>
        <source>Net Update %1.</source>
        <translation>خطای شبکه %1 هنگام به‌روزرسانی. می‌توانید به‌صورت آفلاین از آن استفاده کنید، اما ممکن است اطلاعات قدیمی باشد.</translation>
    </message>
    <message>
        <source>DL Unknown.</source>
        <translation>این فایل بارگذاری نشده یا ناشر آن را از سرور حذف کرده است.</translation>
    </message>
    <message>
        <source>DL UpReq.</source>
        <translation>پخش این فایل به نسخه جدیدتری از برنامه نیاز دارد.</translation>
    </message>
    <message>
        <source>DL Incomplete.</source>
        <translation>این فایل هنوز به‌طور کامل بارگذاری نشده است.</translation>
    </message>
    <message>
        <source>DL Expired.</source>
        <translation>دانلود برای این حساب محدود شده است. برای اطلاعات بیشتر با پشتیبانی تماس بگیرید.</translation>
    </message>
    <message>
        <source>DL Limited.</source>
        <translation>به دلیل قبول نشدن در آزمون پیش‌نیاز، پرداخت نشدن اقساط یا موارد دیگر، دسترسی به این بخش ممکن نیست. برای اطلاعات بیشتر با پشتیبانی تماس بگیرید.</translation>
    </message>
    <message>
        <source>Unknown Error %1-%2.</source>
        <translation>خطای ناشناخته %1-%2 رخ داد.</translation>
    </message>
    <message>
        <source>App Play %1.</source>
        <translation>هنگام پخش فایل خطای %1 رخ داد.</translation>
    </message>
    <message>
        <source>App Exam %1.</source>
        <translation>ابتدا در آزمون «%1» قبول شوید: این بخش دوره با آن باز می‌شود.</translation>
    </message>
</context>
<context>
    <name>SSettings</name>
    <message>
        <source>Fetch Next Lessons Each Night</source>
        <translation>دریافت درس‌های بعدی هر شب</translation>
    </message>
    <message>
        <source>Storage Budget</source>
        <translation>سقف فضا</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> گیگابایت</translation>
    </message>
    <message>
        <source>Lessons Ahead</source>
        <translation>درس‌های پیش رو</translation>
    </message>
    <message>
        <source>Free Room from Finished Lessons</source>
        <translation>آزاد کردن فضا از درس‌های تمام‌شده</translation>
    </message>
    <message>
        <source>Ahead Note.</source>
        <translation>با باز شدن بازه‌ی شبانه، درس‌های بعدی هر دوره‌ای که در دو هفته‌ی گذشته پخش کرده‌اید به فهرست دانلود افزوده می‌شوند، هرگز پس از آزمونی که قبول نشده‌اید، و همه‌ی فایل‌های دوره‌ها با هم از این سقف بیشتر نمی‌شوند. آزاد کردن فضا درس‌هایی را که بیش از یک هفته پیش تمام کرده‌اید حذف می‌کند، هرگز درسی را که یادداشت دارد.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <source>Settings Help</source>
        <translation>راهنمای تنظیمات</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>تنظیمات عمومی</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>زبان</translation>
    </message>
    <message>
        <source>Continue Playback</source>
        <translation>ادامه پخش هنگام شروع ویدیو</translation>
    </message>
    <message>
        <source>Pause on Focus Lost</source>
        <translation>توقف و ادامه با تغییر تمرکز پنجره</translation>
    </message>
    <message>
        <source>Night Download</source>
        <translation>دانلود شبانه</translation>
    </message>
    <message>
        <source>From</source>
        <translation>از</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>تا</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>خاموش</translation>
    </message>
    <message>
        <source>Dl Warn.</source>
        <translation>برنامه باید در این بازه باز باشد.</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>تنظیمات شبکه</translation>
    </message>
    <message>
        <source>Download Low Complexity File</source>
        <translation>دانلود فایل کم‌حجم</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>تنظیمات ویدیو</translation>
    </message>
    <message>
        <source>Render Video Using GPU</source>
        <translation>نمایش ویدیو با پردازنده گرافیکی</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>کیفیت</translation>
    </message>
    <message>
        <source>High</source>
        <translation>بالا</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>پایین</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>تنظیمات صدا</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>خروجی</translation>
    </message>
    <message>
        <source>Sample Type</source>
        <translation>نوع نمونه</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>نرخ نمونه‌برداری</translation>
    </message>
    <message>
        <source>Mono Audio</source>
        <translation>صدای مونو</translation>
    </message>
    <message>
        <source>Amplify Audio</source>
        <translation>تقویت صدا</translation>
    </message>
    <message>
        <source>Reset Database</source>
        <translation>بازنشانی پایگاه داده برنامه</translation>
    </message>
    <message>
        <source>Reset Database?</source>
        <translation>بازنشانی برنامه همه دوره‌های ثبت‌شده را حذف می‌کند، اما فایل‌ها حذف نمی‌شوند. آیا از بازنشانی برنامه مطمئن هستید؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>Language Change Restart.</source>
        <translation>زبان برنامه پس از راه‌اندازی دوباره تغییر می‌کند.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>بعداً</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>راه‌اندازی دوباره</translation>
    </message>
    <message>
        <source>Buffer %1MB</source>
        <translation>بافر %1 مگ</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>خودکار</translation>
    </message>
    <message>
        <source>Default Output Device</source>
        <translation>دستگاه خروجی پیش‌فرض</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>بازنشانی</translation>
    </message>
    <message>
        <source>Speed Up Silence</source>
        <translation>تند کردن سکوت</translation>
    </message>
    <message>
        <source>Daily Review Reminder</source>
        <translation>یادآوری روزانهٔ مرور</translation>
    </message>
    <message>
        <source>Automatic (2 GB or 5 %)</source>
        <translation>خودکار (2 گیگابایت یا 5 %)</translation>
    </message>
    <message>
        <source>Keep Free</source>
        <translation>فضای خالی نگه‌دار</translation>
    </message>
    <message>
        <source>Play the Next Item Automatically</source>
        <translation>پخش خودکار مورد بعدی</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>DbErr.</source>
        <translation>پایگاه داده برنامه باز نشد.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>تأیید</translation>
    </message>
    <message>
        <source>Old DB Kept.</source>
        <translation>دوره‌های نسخه قبلی کپی نشدند. در اجرای بعدی برنامه کپی خواهند شد.</translation>
    </message>
    <message>
        <source>Close APP</source>
        <translation>بستن برنامه</translation>
    </message>
</context>
<context>
    <name>WAddCourse</name>
    <message>
        <source>Add Course</source>
        <translation>افزودن دوره</translation>
    </message>
    <message>
        <source>Course Key</source>
        <translation>کلید دوره (یا پیوندی که دریافت کرده‌اید)</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>محل ذخیره‌سازی</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation>انتخاب پوشه</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>انتخاب محل جدید</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>Open Course</source>
        <translation>باز کردن دوره</translation>
    </message>
    <message>
        <source>Course Known.</source>
        <translation>این دوره از پیش در کتابخانهٔ شما هست.</translation>
    </message>
    <message>
        <source>Course Lookup.</source>
        <translation>در حال پرسیدن این کلید از سرویس دوره…</translation>
    </message>
    <message>
        <source>Course Unknown.</source>
        <translation>هیچ دوره‌ای این کلید را ندارد. کلید را بررسی کنید و دوباره تلاش کنید.</translation>
    </message>
</context>
<context>
    <name>CourseKey</name>
    <message>
        <source>Course Key Invalid.</source>
        <translation>این کلید دوره نیست. کلید دوره دو گروه 24 نویسه‌ای از حروف و ارقام است که با خط تیره به هم وصل شده‌اند.</translation>
    </message>
    <message>
        <source>Folder %1 Failed.</source>
        <translation>پوشه %1 ساخته نشد.</translation>
    </message>
    <message>
        <source>DB %1 Error.</source>
        <translation>خطای پایگاه داده %1.</translation>
    </message>
</context>
<context>
    <name>KeyTable</name>
    <message>
        <source>, </source>
        <comment>between the names of keys that do the same</comment>
        <translation>، </translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>پخش یا توقف</translation>
    </message>
    <message>
        <source>10 seconds back</source>
        <translation>10 ثانیه به عقب</translation>
    </message>
    <message>
        <source>10 seconds forward</source>
        <translation>10 ثانیه به جلو</translation>
    </message>
    <message>
        <source>Start of the item</source>
        <translation>ابتدای مورد</translation>
    </message>
    <message>
        <source>End of the item</source>
        <translation>انتهای مورد</translation>
    </message>
    <message>
        <source>Next item of the course</source>
        <translation>مورد بعدی دوره</translation>
    </message>
    <message>
        <source>Previous item of the course</source>
        <translation>مورد قبلی دوره</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>افزایش صدا</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>کاهش صدا</translation>
    </message>
    <message>
        <source>Mute or unmute</source>
        <translation>قطع یا وصل صدا</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>کندتر</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>تندتر</translation>
    </message>
    <message>
        <source>Full screen on or off</source>
        <translation>تمام صفحه یا خروج از آن</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>خروج از تمام صفحه</translation>
    </message>
    <message>
        <source>These keys</source>
        <translation>همین فهرست کلیدها</translation>
    </message>
    <message>
        <source>Note at this moment</source>
        <translation>یادداشت در این لحظه</translation>
    </message>
    <message>
        <source>Loop: sets its start, then its end, then ends it</source>
        <translation>حلقه: نخست آغاز آن، سپس پایانش، سپس برداشتن آن</translation>
    </message>
    <message>
        <source>Next frame (while paused)</source>
        <translation>فریم بعدی (هنگام توقف)</translation>
    </message>
    <message>
        <source>Previous frame (while paused)</source>
        <translation>فریم قبلی (هنگام توقف)</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>فاصله</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>چپ</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>راست</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>بالا</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>پایین</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ابتدا (Home)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>انتها (End)</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>گریز (Esc)</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>اینتر</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <translation>اینتر صفحه‌کلید عددی</translation>
    </message>
    <message>
        <source>Media Play</source>
        <translation>کلید پخش</translation>
    </message>
    <message>
        <source>Media Play/Pause</source>
        <translation>کلید پخش/توقف</translation>
    </message>
    <message>
        <source>Captions on or off</source>
        <translation>روشن یا خاموش کردن زیرنویس</translation>
    </message>
    <message>
        <source>Previous caption</source>
        <translation>زیرنویس قبلی</translation>
    </message>
    <message>
        <source>Next caption</source>
        <translation>زیرنویس بعدی</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation>Alt+چپ</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation>Alt+راست</translation>
    </message>
</context>
<context>
    <name>MHelp</name>
    <message>
        <source>Keys</source>
        <translation>کلیدها</translation>
    </message>
    <message>
        <source>On the player area, or where the focus takes no such key</source>
        <translation>روی ناحیهٔ پخش، یا جایی که کنترل فعال این کلید را نمی‌گیرد</translation>
    </message>
    <message>
        <source>Anywhere but in a text field</source>
        <translation>هر جا جز در کادر متن</translation>
    </message>
    <message>
        <source>On the focused control</source>
        <translation>روی کنترل فعال</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation>Shift+Tab</translation>
    </message>
    <message>
        <source>Next or previous control</source>
        <translation>کنترل بعدی یا قبلی</translation>
    </message>
    <message>
        <source>Move in a list or on a slider</source>
        <translation>جابه‌جایی در فهرست یا روی لغزنده</translation>
    </message>
    <message>
        <source>Use it, as a click does</source>
        <translation>به‌کار بردن، مانند کلیک</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>منو</translation>
    </message>
    <message>
        <source>Shift+F10</source>
        <translation>Shift+F10</translation>
    </message>
    <message>
        <source>Its menu</source>
        <translation>منوی آن</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback speed</source>
        <translation>سرعت پخش</translation>
    </message>
</context>
<context>
    <name>WContent</name>
    <message>
        <source>Opens once the exam before it is passed</source>
        <translation>پس از قبولی در آزمون پیش از آن باز می‌شود</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>انجام شده</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1% watched</source>
        <translation>%1% دیده شده</translation>
    </message>
</context>
<context>
    <name>SCourse</name>
    <message>
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>یادداشت‌ها</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>متن گفتار</translation>
    </message>
</context>
<context>
    <name>CourseProgress</name>
    <message>
        <source>%1% watched</source>
        <translation>%1% دیده شده</translation>
    </message>
    <message>
        <source>exams passed: %1 of %2</source>
        <translation>آزمون‌های قبول شده: %1 از %2</translation>
    </message>
</context>
<context>
    <name>MNote</name>
    <message>
        <source>Note Text</source>
        <translation>متن یادداشت</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>مرور</translation>
    </message>
    <message>
        <source>Review This Note as a Card</source>
        <translation>مرور این یادداشت به‌صورت کارت</translation>
    </message>
</context>
<context>
    <name>SNotes</name>
    <message>
        <source>Notes</source>
        <translation>یادداشت‌ها</translation>
    </message>
    <message>
        <source>No Notes Yet.</source>
        <translation>هنوز یادداشتی نیست. در هنگام پخش، کلید B یادداشتی می‌افزاید.</translation>
    </message>
    <message>
        <source>Removed From Course.</source>
        <translation>از دوره برداشته شده است</translation>
    </message>
</context>
<context>
    <name>WNote</name>
    <message>
        <source>Edit Note</source>
        <translation>ویرایش یادداشت</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>حذف یادداشت</translation>
    </message>
</context>
<context>
    <name>WLogo</name>
    <message>
        <source>Version %1</source>
        <translation>نسخه %1</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Language Own Name</source>
        <translation>فارسی</translation>
    </message>
</context>
<context>
    <name>CardPlace</name>
    <message>
        <source>The course no longer has this item.</source>
        <translation>این دوره دیگر این مورد را ندارد.</translation>
    </message>
    <message>
        <source>This course is no longer in the library.</source>
        <translation>این دوره دیگر در کتابخانه نیست.</translation>
    </message>
    <message>
        <source>The file is not on disk and cannot be fetched.</source>
        <translation>فایل روی دیسک نیست و دریافت آن ممکن نیست.</translation>
    </message>
</context>
<context>
    <name>ReviewSession</name>
    <message>
        <source>The course could not be opened.</source>
        <translation>دوره باز نشد.</translation>
    </message>
    <message>
        <source>The course no longer has this item.</source>
        <translation>این دوره دیگر این مورد را ندارد.</translation>
    </message>
    <message>
        <source>This moment could not be played: the file is not on disk and could not be fetched.</source>
        <translation>این لحظه پخش نشد: فایل روی دیسک نیست و دریافت نشد.</translation>
    </message>
    <message>
        <source>Cards to Review</source>
        <translation>کارت‌هایی برای مرور</translation>
    </message>
    <message numerus="yes">
        <source>%n review card(s) due today.</source>
        <translation><numerusform>امروز %n کارت برای مرور است.</numerusform></translation>
    </message>
</context>
<context>
    <name>SReview</name>
    <message>
        <source>Review</source>
        <translation>مرور</translation>
    </message>
    <message>
        <source>Export Cards</source>
        <translation>خروجی کارت‌ها</translation>
    </message>
    <message numerus="yes">
        <source>%n damaged review row(s) skipped.</source>
        <translation><numerusform>%n ردیف آسیب‌دیدهٔ مرور کنار گذاشته شد.</numerusform></translation>
    </message>
    <message>
        <source>No cards are due today. A note with text becomes a card the day after it is written.</source>
        <translation>امروز کارتی برای مرور نیست. یادداشتی که متن دارد، یک روز پس از نوشتن کارت می‌شود.</translation>
    </message>
    <message numerus="yes">
        <source>%n card(s) due today.</source>
        <translation><numerusform>امروز %n کارت برای مرور است.</numerusform></translation>
    </message>
    <message>
        <source>The answer could not be stored.</source>
        <translation>پاسخ ذخیره نشد.</translation>
    </message>
    <message>
        <source>Next review: %1</source>
        <translation>مرور بعدی: %1</translation>
    </message>
    <message>
        <source>Cards as CSV</source>
        <translation>کارت‌ها به‌صورت CSV</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>فایل‌های CSV (*.csv)</translation>
    </message>
    <message>
        <source>Cards for Flash-Card Programs</source>
        <translation>کارت‌ها برای برنامه‌های فلش‌کارت</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>فایل‌های متنی (*.txt)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشه</translation>
    </message>
    <message>
        <source>Export Failed: %1</source>
        <translation>خروجی گرفتن انجام نشد: %1</translation>
    </message>
</context>
<context>
    <name>SStudy</name>
    <message>
        <source>Study</source>
        <translation>مطالعه</translation>
    </message>
    <message>
        <source>Export Study Log</source>
        <translation>خروجی کارنامهٔ مطالعه</translation>
    </message>
    <message>
        <source>days studied in a row</source>
        <translation>روز پیاپی مطالعه</translation>
    </message>
    <message>
        <source>minutes studied in all</source>
        <translation>دقیقه مطالعه در کل</translation>
    </message>
    <message>
        <source>review answers</source>
        <translation>پاسخ مرور</translation>
    </message>
    <message>
        <source>of the cards recalled</source>
        <translation>از کارت‌ها به یاد آمد</translation>
    </message>
    <message>
        <source>Nothing studied yet: the plots fill as you watch and review.</source>
        <translation>هنوز مطالعه‌ای نشده است: نمودارها با تماشا و مرور پر می‌شوند.</translation>
    </message>
    <message>
        <source>Minutes studied per day, %1 to %2</source>
        <translation>دقیقه‌های مطالعه در هر روز، از %1 تا %2</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>دقیقه</translation>
    </message>
    <message>
        <source>Your courses</source>
        <translation>دوره‌های شما</translation>
    </message>
    <message>
        <source>% watched</source>
        <translation>% تماشاشده</translation>
    </message>
    <message>
        <source>% of exams passed</source>
        <translation>% آزمون‌های قبول‌شده</translation>
    </message>
    <message>
        <source>Where the media time went</source>
        <translation>زمان رسانه کجا رفت</translation>
    </message>
    <message>
        <source>your time: %1 min</source>
        <translation>زمان شما: %1 دقیقه</translation>
    </message>
    <message>
        <source>saved by speed: %1 min</source>
        <translation>صرفه‌جویی با سرعت: %1 دقیقه</translation>
    </message>
    <message>
        <source>saved by skipping silence: %1 min</source>
        <translation>صرفه‌جویی با رد کردن سکوت: %1 دقیقه</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>فایل‌های CSV (*.csv)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشه</translation>
    </message>
    <message>
        <source>Export Failed: %1</source>
        <translation>خروجی گرفتن انجام نشد: %1</translation>
    </message>
</context>
<context>
    <name>WCard</name>
    <message>
        <source>Show</source>
        <translation>نمایش</translation>
    </message>
    <message>
        <source>Show the Note (Space)</source>
        <translation>نمایش یادداشت (فاصله)</translation>
    </message>
    <message>
        <source>Review Card</source>
        <translation>کارت مرور</translation>
    </message>
    <message>
        <source>Note Text</source>
        <translation>متن یادداشت</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>پخش دوباره</translation>
    </message>
    <message>
        <source>Replay the Moment (R)</source>
        <translation>پخش دوبارهٔ لحظه (R)</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>رد کردن</translation>
    </message>
    <message>
        <source>Skip the Card (S)</source>
        <translation>رد کردن کارت (S)</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>دوباره</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>سخت</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>خوب</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>آسان</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation><numerusform>%n روز</numerusform></translation>
    </message>
    <message>
        <source>%1 (%2): next review in %3</source>
        <translation>%1 (%2): مرور بعدی پس از %3</translation>
    </message>
</context>
<context>
    <name>WSide</name>
    <message>
        <source>Review</source>
        <translation>مرور</translation>
    </message>
    <message>
        <source>Study</source>
        <translation>مطالعه</translation>
    </message>
    <message numerus="yes">
        <source>Review: %n card(s) due today</source>
        <translation><numerusform>مرور: امروز %n کارت</numerusform></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>فضای ذخیره‌سازی</translation>
    </message>
</context>
<context>
    <name>FileSize</name>
    <message>
        <source>Size unknown</source>
        <translation>حجم نامشخص</translation>
    </message>
    <message>
        <source>Size unknown, %1 on disk</source>
        <translation>حجم نامشخص، %1 روی دیسک</translation>
    </message>
    <message>
        <source>%1, on disk</source>
        <translation>%1، روی دیسک</translation>
    </message>
    <message>
        <source>%1, %2 of it on disk</source>
        <translation>%1، %2 از آن روی دیسک</translation>
    </message>
    <message>
        <source>%1, not on disk</source>
        <translation>%1، روی دیسک نیست</translation>
    </message>
</context>
<context>
    <name>WDoneList</name>
    <message>
        <source>Failed: %1</source>
        <translation>ناموفق: %1</translation>
    </message>
    <message>
        <source>not fetched</source>
        <translation>دریافت نشد</translation>
    </message>
    <message>
        <source>Clear Done</source>
        <translation>پاک کردن تمام‌شده‌ها</translation>
    </message>
    <message>
        <source>Done (%1)</source>
        <translation>تمام‌شده (%1)</translation>
    </message>
</context>
<context>
    <name>DownloadBatch</name>
    <message>
        <source>Every media file here is on disk already.</source>
        <translation>همهٔ فایل‌های رسانه‌ای اینجا از قبل روی دیسک هستند.</translation>
    </message>
    <message>
        <source>The storage folder cannot be written: %1</source>
        <translation>در پوشهٔ ذخیره‌سازی نمی‌توان نوشت: %1</translation>
    </message>
    <message>
        <source>Not enough free space: %1 to download would leave less than %2 free on this disk (%3 free now).</source>
        <translation>فضای خالی کافی نیست: دانلود %1 کمتر از %2 فضای خالی روی این دیسک باقی می‌گذارد (اکنون %3 خالی است).</translation>
    </message>
    <message>
        <source>Files to download: %1, %2 in all.</source>
        <translation>فایل‌های دانلودی: %1، روی هم %2.</translation>
    </message>
    <message>
        <source>Free on this disk: %1.</source>
        <translation>فضای خالی این دیسک: %1.</translation>
    </message>
    <message>
        <source>Files of unknown size left out: %1.</source>
        <translation>فایل‌های با حجم نامشخص کنار گذاشته شدند: %1.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>دانلود</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشه</translation>
    </message>
</context>
<context>
    <name>SStorage</name>
    <message>
        <source>Storage</source>
        <translation>فضای ذخیره‌سازی</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>دوره</translation>
    </message>
    <message>
        <source>On Disk</source>
        <translation>روی دیسک</translation>
    </message>
    <message>
        <source>To Fetch</source>
        <translation>مانده برای دانلود</translation>
    </message>
    <message>
        <source>Free on %1: %2</source>
        <translation>فضای خالی %1: %2</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>حذف فایل‌ها</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message>
        <source>Delete the files of %1 (%2)?</source>
        <translation>فایل‌های %1 (%2) حذف شوند؟</translation>
    </message>
</context>
<context>
    <name>MNext</name>
    <message>
        <source>Up Next</source>
        <translation>مورد بعدی</translation>
    </message>
    <message>
        <source>Play Now</source>
        <translation>پخش اکنون</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
</context>
<context>
    <name>KeyFeedback</name>
    <message>
        <source>Muted</source>
        <translation>بی‌صدا</translation>
    </message>
</context>
<context>
    <name>RowAccessible</name>
    <message>
        <source>audio</source>
        <translation>صوتی</translation>
    </message>
    <message>
        <source>video</source>
        <translation>ویدیو</translation>
    </message>
    <message>
        <source>exam</source>
        <translation>آزمون</translation>
    </message>
    <message>
        <source>page</source>
        <translation>صفحه</translation>
    </message>
    <message>
        <source>locked until the exam %1 is passed</source>
        <translation>قفل تا قبولی در آزمون %1</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>قبول شده</translation>
    </message>
    <message>
        <source>done</source>
        <translation>انجام شده</translation>
    </message>
    <message>
        <source>watched %1</source>
        <translation>%1 دیده شده</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a row read aloud</comment>
        <translation>، </translation>
    </message>
</context>
<context>
    <name>WQuestion</name>
    <message>
        <source>Question %1</source>
        <translation>پرسش %1</translation>
    </message>
</context>
<context>
    <name>MCaptions</name>
    <message>
        <source>Captions</source>
        <translation>زیرنویس</translation>
    </message>
</context>
<context>
    <name>STranscript</name>
    <message>
        <source>Transcript</source>
        <translation>متن گفتار</translation>
    </message>
    <message>
        <source>Previous Hit</source>
        <translation>یافته‌ی قبلی</translation>
    </message>
    <message>
        <source>Next Hit</source>
        <translation>یافته‌ی بعدی</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>دنبال کردن</translation>
    </message>
    <message>
        <source>Search the Transcript</source>
        <translation>جستجو در متن گفتار</translation>
    </message>
    <message>
        <source>No hits</source>
        <translation>چیزی یافت نشد</translation>
    </message>
    <message numerus="yes">
        <source>%n hit(s)</source>
        <translation><numerusform>%n یافته</numerusform></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 از %2</translation>
    </message>
</context>
<context>
    <name>WSaid</name>
    <message>
        <source>Not said in the fetched transcripts</source>
        <translation>در متن‌های گرفته‌شده گفته نشده است</translation>
    </message>
    <message>
        <source>Said in the Lessons</source>
        <translation>گفته‌شده در درس‌ها</translation>
    </message>
    <message numerus="yes">
        <source>%n transcript(s) not searched: they are fetched when their lesson plays.</source>
        <translation><numerusform>%n متن گفتار جستجو نشد: هنگام پخش درسشان گرفته می‌شوند.</numerusform></translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the item, the time and the line of a hit</comment>
        <translation>، </translation>
    </message>
</context>
<context>
    <name>Captioning</name>
    <message>
        <source>Captions On</source>
        <translation>زیرنویس روشن</translation>
    </message>
    <message>
        <source>Captions Off</source>
        <translation>زیرنویس خاموش</translation>
    </message>
    <message>
        <source>The transcript of the lesson that plays shows here.</source>
        <translation>متن گفتار درسی که پخش می‌شود اینجا نمایش داده می‌شود.</translation>
    </message>
    <message>
        <source>This lesson has no transcript.</source>
        <translation>این درس متن گفتار ندارد.</translation>
    </message>
    <message>
        <source>Fetching the transcript…</source>
        <translation>در حال گرفتن متن گفتار…</translation>
    </message>
    <message>
        <source>The captions in %1 could not be fetched: this lesson plays without them.</source>
        <translation>زیرنویس %1 گرفته نشد: این درس بدون زیرنویس پخش می‌شود.</translation>
    </message>
    <message>
        <source>Show Captions</source>
        <translation>نمایش زیرنویس</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>زبان</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>اندازه</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>کوچک</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>بزرگ</translation>
    </message>
</context>
</TS>
